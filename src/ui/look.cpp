#include "ui/look.h"

#include <QPainter>
#include <QPixmap>

namespace look {

void RegisterFontSubstitutes() {
  static const bool registered = [] {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
    QFont::insertSubstitutions("Trebuchet MS", {"DejaVu Sans", "Liberation Sans"});
    // A very condensed display face: the narrowest Debian face keeps its captions inside.
    QFont::insertSubstitutions("Haettenschweiler",
                               {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
    return true;
  }();
  (void)registered;
}

QFont Font(const char* family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QIcon WindowIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(kGreen);
  QPainter painter(&pixmap);
  painter.setPen(QPen(kYellow, 2));
  painter.drawLine(6, 4, 6, 28);  // left bracket
  painter.drawLine(6, 4, 10, 4);
  painter.drawLine(6, 28, 10, 28);
  painter.drawLine(26, 4, 26, 28);  // right bracket
  painter.drawLine(22, 4, 26, 4);
  painter.drawLine(22, 28, 26, 28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) painter.drawRect(11 + 4 * col, 9 + 6 * row, 2, 2);
  return QIcon(pixmap);
}

}  // namespace look
