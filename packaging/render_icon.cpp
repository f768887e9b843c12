// Renders the calculator's icon as PNG files for the icon theme, at build time:
//   render_icon <folder> <size>...  writes <folder>/<size>/linearium.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "ui/icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_icon <folder> <size>...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintIcon(painter, size);
    painter.end();
    const QString folder = QString("%1/%2").arg(argv[1]).arg(size);
    if (!QDir().mkpath(folder) || !image.save(folder + "/linearium.png")) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
