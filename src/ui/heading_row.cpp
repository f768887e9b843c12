#include "ui/heading_row.h"

#include <qdrawutil.h>

#include <QPainter>

#include "ui/cell_delegate.h"

void HeadingRow::TextsChanged() {
  const int first = logicalIndexAt(0);
  if (first < 0) return;
  const QRect section(sectionViewportPosition(first), 0, sectionSize(first), viewport()->height());
  viewport()->update(viewport()->rect().adjusted(TextRoom(section, this).left(), 0, 0, 0));
}

void HeadingRow::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  if (!rect.isValid()) return;
  const QPalette& colours = palette();
  // A raised cell: light edges top and left, shadow bottom and right, 1 pixel each.
  qDrawShadePanel(painter, rect, colours, /*sunken=*/false, 1, &colours.brush(QPalette::Window));
  const QString text =
      model() != nullptr ? model()->headerData(logical_index, orientation()).toString() : QString();
  if (text.isEmpty()) return;
  const QRect room = TextRoom(rect, this);
  painter->setPen(colours.color(QPalette::WindowText));
  const QFontMetrics metrics = fontMetrics();
  DrawCellText(painter, font(), metrics, room, ShownText(text, metrics, room.width()));
}
