/*
 * Draws the icon with fixed coordinates scaled to the requested size, and leaves the caller's
 * painter state as it was.
 */
#include "ui/icon.h"

#include <QColor>
#include <QPainter>
#include <QPen>

void PaintIcon(QPainter& painter, int size) {
  painter.save();
  painter.scale(size / 32.0, size / 32.0);
  painter.fillRect(0, 0, 32, 32, QColor(0, 128, 0));
  painter.setPen(QPen(QColor(255, 255, 0), 2));
  painter.drawLine(6, 4, 6, 28);  // left bracket
  painter.drawLine(6, 4, 10, 4);
  painter.drawLine(6, 28, 10, 28);
  painter.drawLine(26, 4, 26, 28);  // right bracket
  painter.drawLine(22, 4, 26, 4);
  painter.drawLine(22, 28, 26, 28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // The squares start at x = 11, 15, 19 and y = 9, 15, 21, centred on 16.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) painter.drawRect(11 + 4 * col, 9 + 6 * row, 2, 2);
  painter.restore();
}
