/*
 * Shows how the selected result was obtained, or why a command stopped, and exports that
 * derivation as LaTeX, HTML or PDF. Update is the hub: a command run, a chosen cell, a change of
 * method or language and the window being shown all lead to it, and it puts an Explanation into
 * shown_, which the exports read too. When the explanation carries a build, a detached thread runs
 * it and posts the result back to the window's thread, where Shown stores and displays it.
 * StopBuilding ends the current build before another starts, so at most one is current.
 */
#include "ui/derivation_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <thread>

#include "algebra/operations.h"
#include "derivation/latex.h"
#include "ui/derivation_html.h"
#include "ui/language.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace {

using linearium::CellOrigin;
using linearium::derivation::Derivation;
using linearium::derivation::Explanation;
using linearium::derivation::Method;

// A laid-out copy of the derivation for pages: every digit, long lines wrapped.
void LayOut(QTextDocument& document, const QString& html) {
  // The style sheet has to be set before setHtml, because it does not affect content already in
  // the document. The monospace font for "pre" is what keeps matrix columns aligned, as they are
  // padded with spaces.
  document.setDefaultFont(QFont("DejaVu Serif", 10));
  document.setDefaultStyleSheet("pre { font-family: 'DejaVu Sans Mono'; font-size: 9pt; }");
  document.setHtml(html);
}

}  // namespace

// The thread is detached and may outlive the panel, so it is told to stop and not waited for.
DerivationPanel::~DerivationPanel() { StopBuilding(); }

DerivationPanel::DerivationPanel(const linearium::Workspace& ws) : ws_(ws) {
  setObjectName(kName);
  // Closing the calculator's window ends the program with this one open too.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Shown beside the calculator, it leaves the keyboard with the calculator.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(460, 520);
  text_ = new QTextBrowser(this);

  // "Способ: разложение / исключение", for a determinant of order 2 to 4.
  method_row_ = new QWidget(this);
  auto* method = new QHBoxLayout(method_row_);
  method->setContentsMargins(0, 0, 0, 0);
  expansion_ = new QRadioButton(method_row_);
  expansion_->setObjectName("MethodExpansion");
  // Checked before the signal is connected, so this does not set off an Update while the panel is
  // half built.
  expansion_->setChecked(true);
  elimination_ = new QRadioButton(method_row_);
  elimination_->setObjectName("MethodElimination");
  method_label_ = new QLabel(method_row_);
  method->addWidget(method_label_);
  method->addWidget(expansion_);
  method->addWidget(elimination_);
  method->addStretch();
  method_row_->hide();
  // One connection serves both buttons: they exclude each other, so choosing elimination switches
  // this one off and the handler receives false.
  connect(expansion_, &QRadioButton::toggled, this, [this](bool expansion) {
    explainer_.SetMethod(expansion ? Method::kExpansion : Method::kElimination);
    Update();
  });

  // While a reduction is built: how many of its pivot columns are done, and "Остановить".
  auto* building = new QHBoxLayout;
  progress_ = new QProgressBar(this);
  progress_->setObjectName("DerivationProgress");
  progress_->hide();
  stop_button_ = new QPushButton(this);
  stop_button_->setObjectName("StopDerivation");
  stop_button_->hide();
  building->addWidget(progress_);
  building->addWidget(stop_button_);
  connect(stop_button_, &QPushButton::clicked, this, [this] {
    // Stopping comes first, so a result that is already queued is dropped and cannot replace the
    // note shown next.
    StopBuilding();
    shown_ = linearium::derivation::Noted(tr("Построение хода решения остановлено.").toStdString());
    Show();
  });
  progress_timer_ = new QTimer(this);
  progress_timer_->setInterval(100);
  connect(progress_timer_, &QTimer::timeout, this, [this] {
    // The counter exists only during a build. Relaxed order is enough because the number is only
    // displayed and no other data depends on it.
    if (columns_done_) progress_->setValue(columns_done_->load(std::memory_order_relaxed));
  });

  copy_ = new QPushButton(this);
  copy_->setObjectName("CopyLatex");
  connect(copy_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Latex()); });
  copy_document_ = new QPushButton(this);
  copy_document_->setObjectName("CopyLatexDocument");
  connect(copy_document_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(LatexDocument()); });
  auto* copies = new QHBoxLayout;
  copies->addWidget(copy_);
  copies->addWidget(copy_document_);

  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  column->addWidget(method_row_);
  column->addLayout(building);
  column->addLayout(copies);
  SayAgain();
}

// Sets every text of the panel, so it serves both the constructor and a change of language. While
// the panel is hidden the final Update does nothing, and the new words appear when it is next
// shown.
void DerivationPanel::SayAgain() {
  setWindowTitle(tr("Ход решения"));
  setAccessibleName(tr("Ход решения"));
  setAccessibleDescription(tr("Как получен выбранный результат, в точных дробях"));
  text_->setAccessibleName(tr("Ход решения"));
  expansion_->setText(tr("разложение"));
  elimination_->setText(tr("исключение"));
  method_label_->setText(tr("Способ:"));
  progress_->setAccessibleName(tr("Ход решения строится"));
  stop_button_->setText(tr("Остановить"));
  copy_->setText(tr("Копировать как LaTeX"));
  copy_document_->setText(tr("Копировать как документ LaTeX"));
  // What is shown is derived anew, in the words of the language now spoken.
  explainer_.Forget();
  Update();
}

// An empty stop means the command succeeded; otherwise it holds the message the command stopped
// with.
void DerivationPanel::CommandRan(linearium::Command command, const QString& stop) {
  stop_ = stop;
  const linearium::CommandDescription& ran = linearium::Describe(command);
  // The flag describes the result grid and is passed to Explain with it, so a command that stopped
  // or keeps the results leaves it alone.
  if (stop.isEmpty() && !ran.keeps_results) transposed_ = command == linearium::Command::kTranspose;
  command_ = ran.derived_as;
  // A system without solutions writes no result: its verdict is derived from the data.
  inconsistent_ = stop.isEmpty() && command_ == CellOrigin::Kind::kSolve &&
                  ws_.Memo1.text.rfind(linearium::Say(linearium::said::kInconsistent), 0) == 0;
  Update();
}

// Clears both states that Update would put ahead of a cell. A pending operation still takes
// precedence over the cell chosen here.
void DerivationPanel::ChooseCell(int column, int row) {
  column_ = column;
  row_ = row;
  stop_.clear();  // the note of a stopped command gives way to the cell chosen
  inconsistent_ = false;
  Update();
}

// Chooses what to explain, first match wins: a stopped command that has a derivation, except when
// the message is the busy one; a system without solutions; any other stop, as a plain note; an
// operation waiting for its second operand; and last the chosen cell.
void DerivationPanel::Update() {
  if (!isVisible()) return;  // built only while shown
  StopBuilding();
  // Kept to find out below whether the new explanation shares its derivation with the one on
  // screen.
  const Explanation before = shown_;
  if (!stop_.isEmpty() && command_ != CellOrigin::Kind::kNone &&
      stop_.toStdString() != linearium::Say(linearium::said::kBusy))
    shown_ = explainer_.ExplainRefusal(
        ws_.StringGrid1, command_, tr("Команда остановилась: %1").arg(stop_).toStdString(), true);
  else if (inconsistent_)
    shown_ = explainer_.ExplainRefusal(ws_.StringGrid1, command_, ws_.Memo1.text, true);
  else if (!stop_.isEmpty())
    shown_ = linearium::derivation::Noted(tr("Команда остановилась: %1").arg(stop_).toStdString());
  else if (!ws_.PendingOperation.empty())
    shown_ = linearium::derivation::Noted(
        tr("Ожидается второй операнд: ход решения появится после второго нажатия.").toStdString());
  else
    shown_ = explainer_.Explain(ws_.StringGrid2, column_, row_, transposed_, true);
  method_row_->setVisible(shown_.method_choice);
  // From here the text is a placeholder until Shown receives the finished derivation.
  if (shown_.build) return Build();
  // The comparison is by pointer, so it holds only for the very same derivation object. Both
  // written lines must be non-empty: without an old one the last paragraph would belong to a step
  // and be overwritten, and an empty new one would leave a blank paragraph.
  if (shown_.derivation == before.derivation && before.derivation && !before.written.empty() &&
      !shown_.written.empty()) {
    // Another cell of the same derivation: only its last line changes, and the view stays
    // where the user scrolled it.
    QTextCursor cursor(text_->document());
    // Selects the last paragraph from its end back to its start, so that insertText replaces it.
    // This relies on DerivationHtml putting the written line last, in a paragraph of its own.
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdString(shown_.written));
    return;
  }
  Show();
}

void DerivationPanel::Show() {
  text_->setHtml(DerivationHtml(*shown_.derivation, shown_.written, HtmlUse::kScreen));
}

void DerivationPanel::Build() {
  // Each build gets its own flag and counter, shared with the thread, so they stay valid if the
  // panel goes away and a later build cannot revive a stopped one.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto done = std::make_shared<std::atomic<int>>(0);
  stop_building_ = stop;
  columns_done_ = done;
  // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator without a
  // value.
  progress_->setRange(0, std::max(1, shown_.columns));
  progress_->setValue(0);
  progress_->show();
  stop_button_->show();
  progress_timer_->start();
  text_->setHtml("<p>" + tr("Ход решения строится…") + "</p>");
  // The thread works only on what it captured and does not touch the panel; the QPointer is merely
  // carried along to be tested on the window's thread.
  std::thread([panel = QPointer<DerivationPanel>(this), stop, done,
               build = std::move(shown_.build)] {
    std::shared_ptr<const Derivation> built;
    try {
      built = std::make_shared<const Derivation>(build({stop.get(), done.get()}));
    } catch (const linearium::derivation::Stopped&) {
      return;
    }
    // A build may run to its end although a stop was requested, so the flag is checked again.
    if (*stop) return;
    // Back on the window's thread, unless the panel is gone or the build was stopped meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [panel, stop, built] {
          // The null test must come first. Comparing the flag pointers then confirms that this
          // build is still the panel's current one.
          if (panel == nullptr || *stop || panel->stop_building_ != stop) return;
          panel->Shown(built);
        },
        Qt::QueuedConnection);
  }).detach();
}

// Runs on the window's thread. StopBuilding serves here to clear the progress bar and the timer,
// as the build itself is over.
void DerivationPanel::Shown(std::shared_ptr<const Derivation> built) {
  StopBuilding();
  // Must precede the next line, which moves built away.
  explainer_.Keep(built);
  shown_.derivation = std::move(built);
  Show();
}

// Does nothing when no build is current, so callers need not check. It returns at once: the thread
// keeps its own references to the flag and counter and ends when it notices the flag.
void DerivationPanel::StopBuilding() {
  if (stop_building_ == nullptr) return;
  *stop_building_ = true;
  stop_building_.reset();
  columns_done_.reset();
  progress_timer_->stop();
  progress_->hide();
  stop_button_->hide();
}

// Makes up for the updates skipped while the panel was hidden.
void DerivationPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Update();
}

void DerivationPanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Shown again, it builds anew.
  if (Building()) {
    // Only an unfinished build is discarded; a finished derivation stays in shown_ while the panel
    // is hidden.
    StopBuilding();
    shown_ = {};
  }
}

QString DerivationPanel::Text() const { return text_->toPlainText(); }

QString DerivationPanel::Latex() const {
  if (!Ready()) return {};
  return QString::fromStdString(
      linearium::derivation::LatexFragment(*shown_.derivation, shown_.written));
}

QString DerivationPanel::LatexDocument() const {
  if (!Ready()) return {};
  return QString::fromStdString(linearium::derivation::LatexDocument(
      *shown_.derivation, shown_.written,
      QDate::currentDate().toString("dd.MM.yyyy").toStdString()));
}

// A complete page with uncut numbers, unlike the text on screen. The title is escaped after the
// derivation's name is inserted, so the name is covered too.
QString DerivationPanel::Html() const {
  if (!Ready()) return {};
  return "<!DOCTYPE html>\n<html lang='" + language::Code(linearium::CurrentLanguage()) +
         "'><head><meta charset='utf-8'><title>" +
         tr("Ход решения: %1")
             .arg(QString::fromStdString(shown_.derivation->title))
             .toHtmlEscaped() +
         "</title></head><body>\n" +
         DerivationHtml(*shown_.derivation, shown_.written, HtmlUse::kFile) + "\n</body></html>\n";
}

// Lays the derivation out afresh, since the text on screen has its long numbers cut. It needs a
// derivation in shown_; Save checks Ready before calling it.
void DerivationPanel::Print(QPagedPaintDevice& device) const {
  QTextDocument document;
  LayOut(document, DerivationHtml(*shown_.derivation, shown_.written, HtmlUse::kFile));
  document.print(&device);
}

// The suffix picks the format, whatever its case: "a.PDF" gives a PDF, "html" and "htm" a web
// page, and any other suffix, or none, the LaTeX document. On false, error holds the reason.
bool DerivationPanel::Save(const QString& path, QString& error) const {
  if (!Ready()) {
    error = tr("ход решения ещё не построен");
    return false;
  }
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "pdf") {
    QPdfWriter pdf(path);
    pdf.setTitle(tr("Ход решения: %1").arg(QString::fromStdString(shown_.derivation->title)));
    pdf.setCreator(tr("ЛИНЕАРИУМ"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // On A4, 210 × 297 mm, these margins leave a printable area of 170 × 257 mm.
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    Print(pdf);
    if (QFileInfo(path).size() > 0) return true;
    error = tr("не удалось записать файл");
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = file.errorString();
    return false;
  }
  const QByteArray bytes =
      (suffix == "html" || suffix == "htm" ? Html() : LatexDocument()).toUtf8();
  // A write may only reach the buffer, so the flush is part of the test: a full disk can show up
  // there first.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    error = file.errorString();
    return false;
  }
  return true;
}
