#include "ui/derivation_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "files/matrix_file.h"
#include "workspace/workspace.h"

namespace {

using linearium::derivation::Derivation;
using linearium::derivation::Matrix;
using linearium::derivation::Purpose;
using linearium::derivation::Step;

// The largest order whose row operations the panel derives.
constexpr int kMostDerived = 20;  // an inverse of 15-digit texts there: tens of ms

// The data matrix's exact values (a blank cell is 0, as the commands read it); empty when a
// cell has none.
Matrix DataMatrix(const linearium::Workspace& ws) {
  const linearium::CellGrid& data = ws.StringGrid1;
  Matrix a(data.RowCount(), std::vector<mpq_class>(data.ColCount()));
  for (int r = 0; r < data.RowCount(); ++r)
    for (int c = 0; c < data.ColCount(); ++c) {
      if (data.Cells(c, r).empty()) continue;
      const linearium::Exact exact = linearium::CellExact(data, c, r);
      if (!exact.Known()) return {};
      a[r][c] = exact.value;
    }
  return a;
}

Derivation Noted(const QString& note) {
  Derivation d;
  Step step;
  step.text = note.toStdString();
  d.steps.push_back(step);
  return d;
}

// The derivation of a command on the data matrix, where the panel has one for it.
Derivation Derive(const QString& command, const linearium::Workspace& ws) {
  if (command.isEmpty()) return Noted("Выполните команду: здесь появится ход её решения.");
  // The commands whose data matrix stays in the data grid, each with what explains it.
  const struct {
    const char* command;
    bool expansion;
    Purpose purpose;
    bool square;
  } kExplained[] = {
      {"Button2", true, Purpose::kDeterminant, true},  {"Ctrl+R", false, Purpose::kRank, false},
      {"Ctrl+E", false, Purpose::kReducedForm, false}, {"Ctrl+L", false, Purpose::kSolve, false},
      {"Ctrl+D", false, Purpose::kDeterminant, true},  {"Ctrl+I", false, Purpose::kInverse, true},
  };
  for (const auto& explained : kExplained) {
    if (command != explained.command) continue;
    const Matrix a = DataMatrix(ws);
    if (a.empty()) return Noted("У ячеек нет точных значений: ход решения не построить.");
    const int n = static_cast<int>(a.size());
    if (explained.square && n != static_cast<int>(a[0].size()))
      return Noted("Команда остановилась: матрица не квадратная.");
    // Exact elimination on the window's thread: bounded by the order, so that it never stalls.
    if (!explained.expansion && (n > kMostDerived || static_cast<int>(a[0].size()) > kMostDerived))
      return Noted(QString("Ход решения строится для матриц до %1 x %1.").arg(kMostDerived));
    if (explained.expansion) {
      if (n < 2 || n > 4) return Noted("Команда остановилась: порядок не от 2 до 4.");
      return linearium::derivation::DeterminantExpansion(a);
    }
    return linearium::derivation::RowReduction(a, explained.purpose);
  }
  return Noted("Для этой команды ход решения пока не показывается.");
}

QString Html(const Derivation& d) {
  QString html = "<h3>" + QString::fromStdString(d.title).toHtmlEscaped() + "</h3>";
  for (const Step& step : d.steps) {
    if (!step.text.empty())
      html += "<p>" + QString::fromStdString(step.text).toHtmlEscaped() + "</p>";
    if (step.matrix.empty()) continue;
    html += "<table border='1' cellspacing='0' cellpadding='3'>";
    for (const auto& row : step.matrix) {
      html += "<tr>";
      for (const mpq_class& x : row)
        html += "<td align='right'>" +
                QString::fromStdString(linearium::ExactText(x)).toHtmlEscaped() + "</td>";
      html += "</tr>";
    }
    html += "</table>";
  }
  return html;
}

}  // namespace

DerivationPanel::DerivationPanel(const linearium::Workspace& ws) : ws_(ws) {
  setObjectName(kName);
  setWindowTitle("Ход решения");
  setAccessibleName("Ход решения");
  setAccessibleDescription("Как получен результат последней команды, в точных дробях");
  // Closing the calculator's window ends the program with this one open too.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(420, 480);
  text_ = new QTextBrowser(this);
  text_->setAccessibleName("Ход решения");
  auto* copy = new QPushButton("Копировать как LaTeX", this);
  copy->setObjectName("CopyLatex");
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Latex()); });
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  column->addWidget(copy);
}

void DerivationPanel::CommandRan(const QString& command) {
  command_ = command;
  Update();
}

void DerivationPanel::Update() {
  if (!isVisible()) return;  // built only while shown
  shown_ = Derive(command_, ws_);
  text_->setHtml(Html(shown_));
}

void DerivationPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Update();
}

QString DerivationPanel::Text() const { return text_->toPlainText(); }

QString DerivationPanel::Latex() const {
  // Each line as text, each matrix as a bmatrix with \frac.
  std::string latex = "% " + shown_.title + "\n";
  for (const Step& step : shown_.steps) {
    if (!step.text.empty()) latex += "\\text{" + step.text + "}\\\\\n";
    if (step.matrix.empty()) continue;
    linearium::files::Matrix cells;
    cells.rows = static_cast<int>(step.matrix.size());
    cells.cols = static_cast<int>(step.matrix[0].size());
    for (const auto& row : step.matrix)
      for (const mpq_class& x : row) cells.cells.push_back(linearium::ExactText(x));
    latex += linearium::files::WriteMatrix(cells, linearium::files::Format::kLatex, '.').bytes;
  }
  return QString::fromStdString(latex);
}
