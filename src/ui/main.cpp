#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "workspace/convert.h"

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

}  // namespace

int main(int argc, char** argv) {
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
  // The separator comes from the user's regional settings, read before the window exists.
  linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
  TForm1 form;
  form.show();
  return app.exec();
}
