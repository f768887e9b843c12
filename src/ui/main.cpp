#include <QApplication>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "linearium: no display to open the window on; start it under a virtual one: "
                 "xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setStyle("Fusion");
  // The separator comes from the user's regional settings, read before the window exists.
  linearium::SetDecimalSeparator(linearium::DecimalSeparatorOfLocale(""));
  TForm1 form;
  form.show();
  return app.exec();
}
