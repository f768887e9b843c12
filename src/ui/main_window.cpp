#include "ui/main_window.h"

#include <flint/flint.h>
#include <gmp.h>
#include <mpfr.h>

#include <QAbstractButton>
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
#include <QStandardPaths>
#include <memory>

#include "files/grid_files.h"
#include "ui/Unit1.h"
#include "ui/background_work.h"
#include "ui/derivation_panel.h"
#include "ui/layout.h"
#include "ui/look.h"
#include "workspace/convert.h"

namespace {

constexpr int kMostRecentFiles = 8;
const char kFileFilters[] =
    "Матрицы (*.csv *.tsv *.txt *.mtx);;CSV (*.csv);;TSV (*.tsv);;Текст (*.txt);;"
    "Matrix Market (*.mtx);;Все файлы (*)";
const char kSaveFilters[] =
    "CSV (*.csv);;TSV (*.tsv);;Matrix Market, без дробей (*.mtx);;LaTeX (*.tex)";

// Where the recent files are kept: the user's configuration, or a test's own.
// The choices that last across runs: the files opened last, the exact view, the cells' width,
// the place of "Ход решения", the folder of the last file.
QSettings RecentSettings() {
  return QSettings(
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/recent.ini",
      QSettings::IniFormat);
}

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
  BuildMenus();
  // The form's client area at its layout size under the bar.
  resize(layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  RestorePreferences();
}

MainWindow::~MainWindow() { SavePreferences(); }

void MainWindow::RestorePreferences() {
  const QSettings settings = RecentSettings();
  if (settings.value("exact_view", false).toBool() != form_->ShowsExactView())
    form_->ToggleExactView();
  form_->RestoreColumnPitch(settings.value("cell_width", form_->ColumnPitch()).toInt());
  const QRect panel = settings.value("derivation_window").toRect();
  if (panel.isValid()) form_->PlaceDerivationPanel(panel);
  folder_ = settings.value("folder").toString();
}

void MainWindow::SavePreferences() {
  QSettings settings = RecentSettings();
  settings.setValue("exact_view", form_->ShowsExactView());
  settings.setValue("cell_width", form_->ColumnPitch());
  if (const QRect panel = form_->DerivationPanelPlace(); panel.isValid())
    settings.setValue("derivation_window", panel);
  if (!folder_.isEmpty()) settings.setValue("folder", folder_);
}

linearium::files::ReadResult MainWindow::ReadFile(const QString& path) {
  using linearium::files::kMaxFileBytes;
  const QFileInfo info(path);
  if (!info.exists()) return {{}, "файл не найден"};
  if (!info.isFile()) return {{}, "это не файл"};
  if (static_cast<std::size_t>(info.size()) > kMaxFileBytes) return {{}, "файл больше 100 МБ"};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {{}, "файл не читается"};
  // Read no further than the limit, whatever the file grew to meanwhile.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxFileBytes) + 1);
  return linearium::files::ReadMatrix(std::string_view(bytes.constData(), bytes.size()),
                                      linearium::DecimalSeparator());
}

bool MainWindow::OpenFile(const QString& path) {
  // Read on a thread of its own (a file may hold 100 MB), under a progress dialog after 300 ms
  // that can give it up; nothing changes the workspace meanwhile.
  if (form_->runner().Held()) return false;
  auto file = std::make_shared<linearium::files::ReadResult>();
  if (!BackgroundWork::Run(form_, form_->runner(), "Открытие файла",
                           [path, file](const linearium::Progress&) { *file = ReadFile(path); }))
    return false;
  const linearium::files::ReadResult& read = *file;
  if (!read.Ok()) {
    present_(windowTitle(),
             "Не удалось открыть " + Named(path) + ": " + QString::fromStdString(read.error));
    return false;
  }
  form_->LoadMatrix(read.matrix);
  Remember(path);
  folder_ = QFileInfo(path).absolutePath();
  return true;
}

bool MainWindow::SaveFile(const QString& path, bool result) {
  linearium::Workspace& ws = form_->workspace();
  const linearium::files::Format format = linearium::files::FormatOfName(path.toStdString());
  // Matrix Market holds no fractions: its cells are the texts, whatever the switch says.
  const bool fractions =
      fractions_->isChecked() && format != linearium::files::Format::kMatrixMarket;
  const linearium::files::WriteResult written = linearium::files::WriteMatrix(
      linearium::files::MatrixOfExtent(result ? ws.StringGrid2 : ws.StringGrid1, fractions), format,
      linearium::DecimalSeparator());
  QString error = QString::fromStdString(written.error);
  if (error.isEmpty()) {
    // The old file stays whole until the new one is written in full.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(written.bytes.data(), static_cast<qint64>(written.bytes.size())) !=
            static_cast<qint64>(written.bytes.size()) ||
        !file.commit())
      error = file.errorString();
  }
  if (error.isEmpty()) {
    folder_ = QFileInfo(path).absolutePath();
    return true;
  }
  present_(windowTitle(), "Не удалось сохранить " + Named(path) + ": " + error);
  return false;
}

QStringList MainWindow::RecentFiles() const {
  return RecentSettings().value("recent").toStringList();
}

void MainWindow::Remember(const QString& path) {
  QStringList recent = RecentFiles();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMostRecentFiles) recent.removeLast();
  RecentSettings().setValue("recent", recent);
}

void MainWindow::ShowRecentFiles() {
  recent_->clear();
  const QStringList recent = RecentFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    recent_->addAction(QString("&%1 %2").arg(i + 1).arg(path), this,
                       [this, path] { OpenFile(path); });
  }
  if (recent.isEmpty()) recent_->addAction("Список пуст")->setEnabled(false);
}

void MainWindow::OpenWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, "Открыть матрицу", folder_,
                                                    QString::fromUtf8(kFileFilters));
  if (!path.isEmpty()) OpenFile(path);
}

void MainWindow::SaveWithDialog(bool result) {
  QFileDialog dialog(this, result ? "Сохранить результат" : "Сохранить данные", folder_,
                     QString::fromUtf8(kSaveFilters));
  dialog.setObjectName("SaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog would ask about replacing the name as typed, before the chosen type's extension
  // is added to it ("x" for x.csv): the question is asked here, of the file the save writes.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = ChosenSavePath(dialog.selectedFiles().first(), dialog.selectedNameFilter());
  if (!path.isEmpty()) SaveFile(path, result);
}

QString MainWindow::ChosenSavePath(QString path, const QString& filter) {
  // A name without an extension takes the chosen type's.
  if (QFileInfo(path).suffix().isEmpty()) {
    const qsizetype star = filter.indexOf("*.");
    if (star >= 0) path += filter.mid(star + 1, filter.indexOf(')', star) - star - 1);
  }
  if (!QFileInfo::exists(path)) return path;
  QMessageBox question(QMessageBox::Warning, windowTitle(),
                       "Файл " + Named(path) + " уже существует. Заменить его?",
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName("ReplaceQuestion");
  question.button(QMessageBox::Yes)->setText("Заменить");
  question.button(QMessageBox::No)->setText("Отмена");
  question.setDefaultButton(QMessageBox::No);
  return question.exec() == QMessageBox::Yes ? path : QString();
}

bool MainWindow::DerivationReady() {
  DerivationPanel& panel = form_->derivationPanel();
  if (panel.Ready()) return true;
  // Hidden, it has built nothing: shown, it builds; the user saves or prints once it is there.
  if (!panel.isVisible()) form_->ToggleDerivationPanel();
  if (panel.Ready()) return true;
  present_(windowTitle(),
           "Ход решения ещё строится: сохраните или напечатайте его, когда он "
           "появится.");
  return false;
}

void MainWindow::SaveDerivationWithDialog() {
  if (!DerivationReady()) return;  // before the dialog: nothing to save yet
  QFileDialog dialog(this, "Сохранить ход решения", folder_,
                     "PDF (*.pdf);;LaTeX, документ (*.tex);;HTML (*.html)");
  dialog.setObjectName("SaveDerivationDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = ChosenSavePath(dialog.selectedFiles().first(), dialog.selectedNameFilter());
  if (!path.isEmpty()) SaveDerivation(path);
}

bool MainWindow::SaveDerivation(const QString& path) {
  if (!DerivationReady()) return false;
  QString error;
  if (form_->derivationPanel().Save(path, error)) {
    folder_ = QFileInfo(path).absolutePath();
    return true;
  }
  present_(windowTitle(), "Не удалось сохранить " + Named(path) + ": " + error);
  return false;
}

void MainWindow::PrintDerivation() {
  if (!DerivationReady()) return;
  QPrinter printer;
  printer.setDocName("Ход решения");
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName("PrintDialog");
  if (dialog.exec() == QDialog::Accepted) form_->derivationPanel().Print(printer);
}

void MainWindow::ShowAbout() {
  auto* box = new QMessageBox(QMessageBox::Information, "О программе",
                              QString("ЛИНЕАРИУМ %1\nМатричный калькулятор.\n\n"
                                      "Лицензия: все права защищены.\n\n"
                                      "Библиотеки: Qt %2, GMP %3, MPFR %4, FLINT %5.")
                                  .arg(QCoreApplication::applicationVersion(), qVersion(),
                                       gmp_version, mpfr_get_version(), FLINT_VERSION),
                              QMessageBox::Ok, this);
  box->setObjectName("AboutBox");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(urls.first().toLocalFile());
}
