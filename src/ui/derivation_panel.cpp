#include "ui/derivation_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <thread>

#include "exact/exact.h"
#include "files/matrix_file.h"
#include "workspace/workspace.h"

namespace {

using linearium::derivation::Derivation;
using linearium::derivation::Explanation;
using linearium::derivation::Step;

// A line of text in LaTeX, on a line of its own.
std::string LatexText(const std::string& text) {
  return "\\text{" + linearium::files::LatexEscaped(text, linearium::files::LatexMode::kText) +
         "}\\\\\n";
}

// The longest number shown whole, numerator and denominator each: a longer one is shown by
// its ends, so that no line is laid out wider than a screen (a fraction of hundreds of digits
// took the window's thread minutes to lay out); the LaTeX copy keeps every digit.
constexpr qsizetype kLongestShown = 20;
constexpr qsizetype kEndShown = 8;

// A text with each run of characters without spaces or "/" longer than kLongestShown cut to
// its ends around "…" ("12345678…12345678/3"); cut is set when one was.
QString Shortened(const QString& text, bool& cut) {
  QString out;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '/') ++end;
    const qsizetype length = end - at;
    if (length > kLongestShown) {
      out += text.mid(at, kEndShown) + QStringLiteral("…") + text.mid(end - kEndShown, kEndShown);
      cut = true;
    } else {
      out += text.mid(at, length);
    }
    if (end < text.size()) out += text[end];
    at = end + 1;
  }
  return out;
}

QString Html(const Derivation& d) {
  QString html;
  bool cut = false;
  if (!d.title.empty()) html = "<h3>" + QString::fromStdString(d.title).toHtmlEscaped() + "</h3>";
  for (const Step& step : d.steps) {
    if (!step.text.empty())
      html += "<p>" + Shortened(QString::fromStdString(step.text), cut).toHtmlEscaped() + "</p>";
    if (step.matrix.empty()) continue;
    html += "<table border='1' cellspacing='0' cellpadding='3'>";
    for (int r = 0; r < static_cast<int>(step.matrix.size()); ++r) {
      html += "<tr>";
      for (int c = 0; c < static_cast<int>(step.matrix[r].size()); ++c) {
        const QString x =
            Shortened(QString::fromStdString(linearium::ExactText(step.matrix[r][c])), cut)
                .toHtmlEscaped();
        // A minor's struck-out row and column, greyed and struck through.
        html += r == step.struck_row || c == step.struck_col
                    ? "<td align='right' style='color:#999999; white-space:nowrap'><s>" + x +
                          "</s></td>"
                    : "<td align='right' style='white-space:nowrap'>" + x + "</td>";
      }
      html += "</tr>";
    }
    html += "</table>";
  }
  if (cut)
    html +=
        "<p><i>Длинные числа показаны началом и концом; «Копировать как LaTeX» даёт их "
        "целиком.</i></p>";
  return html;
}

}  // namespace

DerivationPanel::~DerivationPanel() { StopBuilding(); }

DerivationPanel::DerivationPanel(const linearium::Workspace& ws) : ws_(ws) {
  setObjectName(kName);
  setWindowTitle("Ход решения");
  setAccessibleName("Ход решения");
  setAccessibleDescription("Как получен выбранный результат, в точных дробях");
  // Closing the calculator's window ends the program with this one open too.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Shown beside the calculator, it leaves the keyboard with the calculator.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(420, 480);
  text_ = new QTextBrowser(this);
  text_->setAccessibleName("Ход решения");
  auto* copy = new QPushButton("Копировать как LaTeX", this);
  copy->setObjectName("CopyLatex");
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Latex()); });
  stop_button_ = new QPushButton("Остановить", this);
  stop_button_->setObjectName("StopDerivation");
  stop_button_->hide();
  connect(stop_button_, &QPushButton::clicked, this, [this] {
    StopBuilding();
    shown_ = linearium::derivation::Noted("Построение хода решения остановлено.");
    Show();
  });
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  column->addWidget(stop_button_);
  column->addWidget(copy);
}

void DerivationPanel::CommandRan(const QString& command, const QString& stop) {
  stop_ = stop;
  // Memory and random fill leave the result grid as it is.
  if (stop.isEmpty() && command != "Button8" && command != "Button13" && command != "Button14")
    transposed_ = command == "Button10";
  Update();
}

void DerivationPanel::ChooseCell(int column, int row) {
  column_ = column;
  row_ = row;
  stop_.clear();  // the note of a stopped command gives way to the cell chosen
  Update();
}

void DerivationPanel::Update() {
  if (!isVisible()) return;  // built only while shown
  StopBuilding();
  const Explanation before = shown_;
  if (!stop_.isEmpty())
    shown_ = linearium::derivation::Noted("Команда остановилась: " + stop_.toStdString());
  else if (!ws_.PendingOperation.empty())
    shown_ = linearium::derivation::Noted(
        "Ожидается второй операнд: ход решения появится после второго нажатия.");
  else
    shown_ = explainer_.Explain(ws_.StringGrid2, column_, row_, transposed_, true);
  if (shown_.build) return Build();
  if (shown_.derivation == before.derivation && before.derivation && !before.written.empty() &&
      !shown_.written.empty()) {
    // Another cell of the same derivation: only its last line changes, and the view stays
    // where the user scrolled it.
    QTextCursor cursor(text_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdString(shown_.written));
    return;
  }
  Show();
}

void DerivationPanel::Show() {
  const QString written = QString::fromStdString(shown_.written).toHtmlEscaped();
  text_->setHtml(Html(*shown_.derivation) + (written.isEmpty() ? "" : "<p>" + written + "</p>"));
}

void DerivationPanel::Build() {
  auto stop = std::make_shared<std::atomic<bool>>(false);
  stop_building_ = stop;
  stop_button_->show();
  text_->setHtml("<p>Ход решения строится…</p>");
  std::thread([panel = QPointer<DerivationPanel>(this), stop, build = std::move(shown_.build)] {
    std::shared_ptr<const Derivation> built;
    try {
      built = std::make_shared<const Derivation>(build(stop.get()));
    } catch (const linearium::derivation::Stopped&) {
      return;
    }
    if (*stop) return;
    // Back on the window's thread, unless the panel is gone or the build was stopped meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [panel, stop, built] {
          if (panel == nullptr || *stop || panel->stop_building_ != stop) return;
          panel->Shown(built);
        },
        Qt::QueuedConnection);
  }).detach();
}

void DerivationPanel::Shown(std::shared_ptr<const Derivation> built) {
  StopBuilding();
  explainer_.Keep(built);
  shown_.derivation = std::move(built);
  Show();
}

void DerivationPanel::StopBuilding() {
  if (stop_building_ == nullptr) return;
  *stop_building_ = true;
  stop_building_.reset();
  stop_button_->hide();
}

void DerivationPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Update();
}

void DerivationPanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Shown again, it builds anew.
  if (Building()) {
    StopBuilding();
    shown_ = {};
  }
}

QString DerivationPanel::Text() const { return text_->toPlainText(); }

QString DerivationPanel::Latex() const {
  // Each line as text, each matrix as a bmatrix with \frac.
  if (!shown_.derivation) return {};
  std::string latex = "% " + shown_.derivation->title + "\n";
  for (const Step& step : shown_.derivation->steps) {
    if (!step.text.empty()) latex += LatexText(step.text);
    if (step.matrix.empty()) continue;
    linearium::files::Matrix cells;
    cells.rows = static_cast<int>(step.matrix.size());
    cells.cols = static_cast<int>(step.matrix[0].size());
    for (const auto& row : step.matrix)
      for (const mpq_class& x : row) cells.cells.push_back(linearium::ExactText(x));
    latex += linearium::files::WriteMatrix(cells, linearium::files::Format::kLatex, '.').bytes;
  }
  if (!shown_.written.empty()) latex += LatexText(shown_.written);
  return QString::fromStdString(latex);
}
