/*
 * Puts the calculator's form into a main window with menus, files, printing and kept preferences.
 * The open dialog, the recent list and a dropped file all lead to OpenFile, which reads on another
 * thread and then loads the form; the save dialogs settle a path in ChosenSavePath and pass it to
 * SaveFile or SaveDerivation. Failures of these are shown through present_, and each success moves
 * folder_, where the next file dialog starts. Preferences are read at the end of construction and
 * written in the destructor. A change of language comes back as an event, on which the texts are
 * set again.
 */
#include "ui/main_window.h"

#include <flint/flint.h>
#include <gmp.h>
#include <mpfr.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <memory>

#include "exact/lazy_libraries.h"
#include "files/grid_files.h"
#include "ui/Unit1.h"
#include "ui/background_work.h"
#include "ui/commands_help.h"
#include "ui/derivation_panel.h"
#include "ui/language.h"
#include "ui/layout.h"
#include "ui/look.h"
#include "ui/preferences.h"
#include "workspace/convert.h"

namespace {

constexpr int kMostRecentFiles = 8;
// The macro only marks the text for the translation tools; tr() looks it up when a dialog opens,
// so the filters follow the language of that moment.
const char* const kFileFilters =
    QT_TRANSLATE_NOOP("MainWindow",
                      "Матрицы (*.csv *.tsv *.txt *.mtx);;CSV (*.csv);;TSV (*.tsv);;Текст (*.txt);;"
                      "Matrix Market (*.mtx);;Все файлы (*)");
const char* const kSaveFilters = QT_TRANSLATE_NOOP(
    "MainWindow", "CSV (*.csv);;TSV (*.tsv);;Matrix Market, без дробей (*.mtx);;LaTeX (*.tex)");

// The bare file name in quotes, without its folder, for messages.
QString Named(const QString& path) { return "«" + QFileInfo(path).fileName() + "»"; }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  form_ = new TForm1(this);
  setCentralWidget(form_);
  setObjectName("MainWindow");
  setWindowTitle(form_->windowTitle());
  setWindowIcon(form_->windowIcon());
  setAcceptDrops(true);
  present_ = [this](const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text);
  };
  // The menus come before the size, since the bar's height is part of it.
  BuildMenus();
  // The form's client area at its layout size under the bar.
  resize(layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height());
  // Centring uses the window's own rectangle, so it has to follow the resize. There may be no
  // primary screen; the window is then left where the system puts it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // Needs the form, whose view, column pitch and panel it sets.
  RestorePreferences();
}

// The form is still alive here: child widgets are destroyed only after this body, by the base
// class.
MainWindow::~MainWindow() { SavePreferences(); }

void MainWindow::RestorePreferences() {
  const QSettings settings = Preferences();
  // The form offers a toggle, not a setter, so it is flipped only when the kept state differs from
  // the present one.
  if (settings.value("exact_view", false).toBool() != form_->ShowsExactView())
    form_->ToggleExactView();
  // With nothing kept, the form gets its own current pitch back.
  form_->RestoreColumnPitch(settings.value("cell_width", form_->ColumnPitch()).toInt());
  const QRect panel = settings.value("derivation_window").toRect();
  if (panel.isValid()) form_->PlaceDerivationPanel(panel);
  folder_ = settings.value("folder").toString();
}

void MainWindow::SavePreferences() {
  QSettings settings = Preferences();
  settings.setValue("exact_view", form_->ShowsExactView());
  settings.setValue("cell_width", form_->ColumnPitch());
  // A run without a valid panel place writes nothing, so the place kept earlier survives; the
  // folder below is treated the same way.
  if (const QRect panel = form_->DerivationPanelPlace(); panel.isValid())
    settings.setValue("derivation_window", panel);
  if (!folder_.isEmpty()) settings.setValue("folder", folder_);
}

// Touches no widget and no member of a window: main calls it before any window exists, and
// OpenFile from a worker thread. A refusal returns an empty matrix with its message, in the core's
// current language.
linearium::files::ReadResult MainWindow::ReadFile(const QString& path) {
  using linearium::files::kMaxFileBytes;
  const QFileInfo info(path);
  if (!info.exists()) return {{}, linearium::Say(linearium::said::kFileNotFound)};
  if (!info.isFile()) return {{}, linearium::Say(linearium::said::kNotAFile)};
  if (static_cast<std::size_t>(info.size()) > kMaxFileBytes)
    return {{}, linearium::Say(linearium::said::kFileTooLarge)};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {{}, linearium::Say(linearium::said::kFileUnreadable)};
  // Read no further than the limit, whatever the file grew to meanwhile.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxFileBytes) + 1);
  return linearium::files::ReadMatrix(std::string_view(bytes.constData(), bytes.size()),
                                      linearium::DecimalSeparator());
}

// True only once the matrix is in the form. A busy runner or a run that did not finish gives false
// without a message; a file that cannot be read gives false with one.
bool MainWindow::OpenFile(const QString& path) {
  // Read on a thread of its own (a file may hold 100 MB), under a progress dialog after 300 ms
  // that can give it up; nothing changes the workspace meanwhile.
  if (form_->runner().Held()) return false;
  // The job shares ownership of the result, so it has a valid place to write even if it outlasts
  // this call.
  auto file = std::make_shared<linearium::files::ReadResult>();
  if (!BackgroundWork::Run(form_, form_->runner(), tr("Открытие файла"),
                           [path, file](const linearium::Progress&) { *file = ReadFile(path); }))
    return false;
  const linearium::files::ReadResult& read = *file;
  if (!read.Ok()) {
    present_(windowTitle(),
             tr("Не удалось открыть %1: %2").arg(Named(path), QString::fromStdString(read.error)));
    return false;
  }
  // Reached only after a good read: a failed one leaves the grids, the recent list and the folder
  // as they were.
  form_->LoadMatrix(read.matrix);
  Remember(path);
  folder_ = QFileInfo(path).absolutePath();
  return true;
}

// Writes the result grid or, when result is false, the data grid, in the format the file's name
// calls for. True once the file is in place; a failure is shown and gives false.
bool MainWindow::SaveFile(const QString& path, bool result) {
  linearium::Workspace& ws = form_->workspace();
  const linearium::files::Format format = linearium::files::FormatOfName(path.toStdString());
  // Matrix Market holds no fractions: its cells are the texts, whatever the switch says.
  const bool fractions =
      fractions_->isChecked() && format != linearium::files::Format::kMatrixMarket;
  // The whole text is made in memory first, so a matrix the format refuses never touches the disk.
  const linearium::files::WriteResult written = linearium::files::WriteMatrix(
      linearium::files::MatrixOfExtent(result ? ws.StringGrid2 : ws.StringGrid1, fractions), format,
      linearium::DecimalSeparator());
  QString error = QString::fromStdString(written.error);
  if (error.isEmpty()) {
    // The old file stays whole until the new one is written in full.
    QSaveFile file(path);
    // A short write counts as a failure. commit() comes last and puts the new file in place of the
    // old; without it QSaveFile drops what was written.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(written.bytes.data(), static_cast<qint64>(written.bytes.size())) !=
            static_cast<qint64>(written.bytes.size()) ||
        !file.commit())
      error = file.errorString();
  }
  if (error.isEmpty()) {
    // Unlike opening, saving does not add the file to the recent list.
    folder_ = QFileInfo(path).absolutePath();
    return true;
  }
  present_(windowTitle(), tr("Не удалось сохранить %1: %2").arg(Named(path), error));
  return false;
}

QStringList MainWindow::RecentFiles() const { return Preferences().value("recent").toStringList(); }

// Keeps the newest first, each path once: opening b when the list is a, b, c gives b, a, c. A
// ninth path pushes out the oldest.
void MainWindow::Remember(const QString& path) {
  QStringList recent = RecentFiles();
  // An absolute path still holds when a later run starts in another folder, and makes equal files
  // compare equal in the removal below.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMostRecentFiles) recent.removeLast();
  Preferences().setValue("recent", recent);
}

void MainWindow::ShowRecentFiles() {
  // Filled afresh from the settings at each showing.
  recent_->clear();
  const QStringList recent = RecentFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // The number, at most 8, is the entry's shortcut key. The path is put in last, so a percent
    // sign in it is not taken for a placeholder. The action holds its own copy of the path, as the
    // list is gone by the time it is clicked.
    recent_->addAction(QString("&%1 %2").arg(i + 1).arg(path), this,
                       [this, path] { OpenFile(path); });
  }
  if (recent.isEmpty()) recent_->addAction(tr("Список пуст"))->setEnabled(false);
}

void MainWindow::OpenWithDialog() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Открыть матрицу"), folder_, tr(kFileFilters));
  // An empty path means the dialog was cancelled.
  if (!path.isEmpty()) OpenFile(path);
}

void MainWindow::SaveWithDialog(bool result) {
  QFileDialog dialog(this, result ? tr("Сохранить результат") : tr("Сохранить данные"), folder_,
                     tr(kSaveFilters));
  dialog.setObjectName("SaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog would ask about replacing the name as typed, before the chosen type's extension
  // is added to it ("x" for x.csv): the question is asked here, of the file the save writes.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = ChosenSavePath(dialog.selectedFiles().first(), dialog.selectedNameFilter());
  if (!path.isEmpty()) SaveFile(path, result);
}

// Returns the path to write, with an extension added if it had none, or an empty string when the
// user declines to replace an existing file.
QString MainWindow::ChosenSavePath(QString path, const QString& filter) {
  // A name without an extension takes the chosen type's.
  if (QFileInfo(path).suffix().isEmpty()) {
    // Takes the text from the dot up to the bracket: in "CSV (*.csv)" the star is at 5 and the
    // bracket at 10, so four characters from 6 give ".csv" and "x" becomes "x.csv". This relies on
    // each save filter having a single pattern.
    const qsizetype star = filter.indexOf("*.");
    if (star >= 0) path += filter.mid(star + 1, filter.indexOf(')', star) - star - 1);
  }
  // Asked of the completed name: for a typed "x" it is x.csv that may be overwritten.
  if (!QFileInfo::exists(path)) return path;
  QMessageBox question(QMessageBox::Warning, windowTitle(),
                       tr("Файл %1 уже существует. Заменить его?").arg(Named(path)),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName("ReplaceQuestion");
  question.button(QMessageBox::Yes)->setText(tr("Заменить"));
  question.button(QMessageBox::No)->setText(tr("Отмена"));
  // Enter alone keeps the existing file.
  question.setDefaultButton(QMessageBox::No);
  return question.exec() == QMessageBox::Yes ? path : QString();
}

// True when the derivation can be saved or printed now. Otherwise it sets the building going if
// the panel was hidden, tells the user to wait and returns false; nothing is saved later by
// itself.
bool MainWindow::DerivationReady() {
  DerivationPanel& panel = form_->derivationPanel();
  if (panel.Ready()) return true;
  // Hidden, it has built nothing: shown, it builds; the user saves or prints once it is there.
  if (!panel.isVisible()) form_->ToggleDerivationPanel();
  // Asked again because showing the panel may have finished the work at once.
  if (panel.Ready()) return true;
  present_(windowTitle(), tr("Ход решения ещё строится: сохраните или напечатайте его, когда он "
                             "появится."));
  return false;
}

void MainWindow::SaveDerivationWithDialog() {
  if (!DerivationReady()) return;  // before the dialog: nothing to save yet
  QFileDialog dialog(this, tr("Сохранить ход решения"), folder_,
                     tr("PDF (*.pdf);;LaTeX, документ (*.tex);;HTML (*.html)"));
  dialog.setObjectName("SaveDerivationDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = ChosenSavePath(dialog.selectedFiles().first(), dialog.selectedNameFilter());
  // Only the path goes on, so the chosen type reaches the save through the extension alone.
  if (!path.isEmpty()) SaveDerivation(path);
}

bool MainWindow::SaveDerivation(const QString& path) {
  // Checked here too: the dialog ran an event loop since the first check, and the panel may have
  // changed under it.
  if (!DerivationReady()) return false;
  QString error;
  if (form_->derivationPanel().Save(path, error)) {
    folder_ = QFileInfo(path).absolutePath();
    return true;
  }
  present_(windowTitle(), tr("Не удалось сохранить %1: %2").arg(Named(path), error));
  return false;
}

void MainWindow::PrintDerivation() {
  if (!DerivationReady()) return;
  QPrinter printer;
  printer.setDocName(tr("Ход решения"));
  // The dialog stores the user's choices in this printer, so the same object must go on to Print
  // and outlive the dialog.
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName("PrintDialog");
  if (dialog.exec() == QDialog::Accepted) form_->derivationPanel().Print(printer);
}

void MainWindow::ShowAbout() {
  // One arg() call fills all five places in a single pass, so nothing inside a version text is
  // taken for a placeholder. Qt and MPFR report the library that is running; FLINT's number is the
  // one of the header compiled against.
  auto* box = new QMessageBox(QMessageBox::Information, tr("О программе"),
                              tr("ЛИНЕАРИУМ %1\nМатричный калькулятор.\n\n"
                                 "Лицензия: все права защищены.\n\n"
                                 "Библиотеки: Qt %2, GMP %3, MPFR %4, FLINT %5.")
                                  .arg(QCoreApplication::applicationVersion(), qVersion(),
                                       linearium::GmpVersion(), mpfr_get_version(), FLINT_VERSION),
                              QMessageBox::Ok, this);
  box->setObjectName("AboutBox");
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the box must live on the heap; it deletes itself when closed.
  box->open();
}

void MainWindow::ChooseLanguage(linearium::Language language) {
  // A language that failed to load is not kept, so the next run does not start by asking for it.
  if (!language::Apply(language)) return;
  Preferences().setValue("language", language::Code(language));
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // Installing one translator and removing the other each send one: said once per change.
    if (said_in_ != linearium::CurrentLanguage()) {
      // Noted before the texts are set, so a further event for the same change finds nothing to
      // do.
      said_in_ = linearium::CurrentLanguage();
      // The form goes first, as the window's title is copied from it.
      form_->SayAgain();
      setWindowTitle(form_->windowTitle());
      SayMenusAgain();
      // The help window may not exist; whatever is absent now needs no update.
      if (auto* help = findChild<CommandsHelp*>(CommandsHelp::kName)) help->SayAgain();
    }
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only the first item decides, as it is the only one a drop opens; web links are refused.
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Tested again on the drop's own data before the first item is used.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(urls.first().toLocalFile());
}
