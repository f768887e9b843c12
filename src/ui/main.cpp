#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/preferences.h"
#include "workspace/convert.h"
#include "workspace/memory_policy.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// While the platform starts, Qt's messages are held back: a platform that cannot start ends
// with a fatal message (and an abort), which becomes one line of the program's own naming what
// is missing, and exit status 1. When it starts, the held messages are printed after all.
std::vector<std::string> g_start_messages;

void OnStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const std::string text = message.section('\n', 0, 0).toStdString();
  if (type != QtFatalMsg) {
    g_start_messages.push_back(message.toStdString());
    return;
  }
  // The first message is the cause ("could not connect to display :1"); later ones follow it.
  const std::string& first = g_start_messages.empty() ? text : g_start_messages.front();
  const std::string cause = first.substr(0, first.find('\n'));
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "linearium: the window cannot open: %s (QT_QPA_PLATFORM=%s, DISPLAY=%s); start it "
               "under a virtual display: xvfb-run -a linearium\n",
               cause.c_str(), platform != nullptr ? platform : "",
               display != nullptr ? display : "");
  std::fflush(stderr);
  std::_Exit(1);
}

// The command line, read before any window or display is needed. Returns the exit status when
// the program should stop here (help or version printed: 0; a bad option or a file that cannot
// be read: 2), -1 to go on with the file's matrix, if one was named, in matrix.
int ReadCommandLine(int argc, char** argv, linearium::files::Matrix& matrix, QString& file,
                    linearium::Language& language) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "ЛИНЕАРИУМ: a matrix calculator. Determinant, minors, cofactors and inverse of orders 2 to "
      "4, transpose, sum, difference and product of matrices, product by a number.");
  const QCommandLineOption help({"h", "help"}, "Print this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Print the version and exit.");
  const QCommandLineOption lang(
      "lang", "The language of the window: ru (the default) or en. Also LANGUAGE=en.", "language");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(lang);
  // The options every Qt program takes, passed on to the application.
  for (const char* name : {"platform", "display", "style", "stylesheet", "qwindowgeometry"}) {
    QCommandLineOption qt_option(name, "", "value");
    qt_option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qt_option);
  }
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addPositionalArgument("file", "A matrix to open: CSV, TSV, text or Matrix Market.",
                               "[file]");
  if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
    const QString error = parser.positionalArguments().size() <= 1
                              ? parser.errorText()
                              : "Unexpected argument '" + parser.positionalArguments().at(1) + "'.";
    std::fprintf(stderr, "linearium: %s\nTry 'linearium --help'.\n", qPrintable(error));
    return 2;
  }
  if (parser.isSet(help)) {
    // Without an application object Qt cannot name the program in its usage line.
    std::printf("%s", qPrintable(parser.helpText().replace("<executable_name>", "linearium")));
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("linearium %s\n", LINEARIUM_VERSION);
    return 0;
  }
  if (parser.isSet(lang) && !language::OfCode(parser.value(lang))) {
    std::fprintf(stderr, "linearium: unknown language '%s': ru or en.\n",
                 qPrintable(parser.value(lang)));
    return 2;
  }
  // Chosen before the file is read: its refusal is said in the same language.
  language = language::AtStart(parser.value(lang), Preferences().value("language").toString(),
                               qgetenv("LANGUAGE"));
  linearium::SetLanguage(language);
  if (!parser.positionalArguments().isEmpty()) {
    file = parser.positionalArguments().first();
    // The separator of the user's regional settings, which the file's decimals are turned to.
    linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
    const linearium::files::ReadResult read = MainWindow::ReadFile(file);
    if (!read.Ok()) {
      std::fprintf(stderr, "linearium: %s: %s\n", qPrintable(file), read.error.c_str());
      return 2;
    }
    matrix = read.matrix;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  linearium::KeepFreedMemory();
  QCoreApplication::setApplicationName("linearium");
  QCoreApplication::setApplicationVersion(LINEARIUM_VERSION);
  // The desktop entry's name: a Wayland dock puts the window under the entry's icon by it, an
  // X11 dock by the window's class ("linearium", the entry's StartupWMClass).
  QGuiApplication::setDesktopFileName("io.linearium.Linearium");
  linearium::files::Matrix matrix;
  QString file;
  linearium::Language chosen_language = linearium::Language::kRussian;
  if (const int status = ReadCommandLine(argc, argv, matrix, file, chosen_language); status >= 0)
    return status;
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "linearium: no display to open the window on; start it under a virtual one: "
                 "xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const std::string& message : g_start_messages) std::fprintf(stderr, "%s\n", message.c_str());
  QApplication::setStyle("Fusion");
  // Russian unless English is asked for; Qt's own dialogs speak the same.
  language::Apply(chosen_language);
  // The separator comes from the user's regional settings, read before the window exists.
  linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
  MainWindow window;
  if (!file.isEmpty()) window.form().LoadMatrix(matrix);
  window.show();
  return app.exec();
}
