#include "ui/heading_row.h"

#include <qdrawutil.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/cell_delegate.h"
#include "ui/grid_model.h"

void HeadingRow::TextsChanged() {
  const int first = logicalIndexAt(0);
  if (first < 0) return;
  const QRect section(sectionViewportPosition(first), 0, sectionSize(first), viewport()->height());
  viewport()->update(viewport()->rect().adjusted(TextRoom(section, this).left(), 0, 0, 0));
}

const QColor HeadingRow::kExactTint(255, 236, 170);

void HeadingRow::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  if (!rect.isValid()) return;
  const QPalette& colours = palette();
  const auto* cells = qobject_cast<const CellGridModel*>(model());
  // Copied with the block under it: the selection reaches the first row below it.
  const bool selected = selectionModel() != nullptr && model() != nullptr &&
                        model()->rowCount() > 0 &&
                        selectionModel()->isSelected(model()->index(0, logical_index));
  const QBrush fill = selected                                  ? colours.brush(QPalette::Highlight)
                      : cells != nullptr && cells->ShowsExact() ? QBrush(kExactTint)
                                                                : colours.brush(QPalette::Window);
  // A raised cell: light edges top and left, shadow bottom and right, 1 pixel each.
  qDrawShadePanel(painter, rect, colours, /*sunken=*/false, 1, &fill);
  if (Stale())
    painter->fillRect(rect.adjusted(1, 1, -1, -1),
                      QBrush(colours.color(QPalette::Dark), Qt::BDiagPattern));
  const QString text =
      model() != nullptr ? model()->headerData(logical_index, orientation()).toString() : QString();
  if (text.isEmpty()) return;
  const QRect room = TextRoom(rect, this);
  painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
  const QFontMetrics metrics = fontMetrics();
  DrawCellText(painter, font(), metrics, room, ShownText(text, metrics, room.width()));
}

bool HeadingRow::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip || model() == nullptr)
    return QHeaderView::viewportEvent(event);
  // As the rows below have it: the text where the cell cuts it, and the exact value; nothing
  // (not the grid's hint) when the whole text is in view and has no exact value to add.
  const auto* help = static_cast<QHelpEvent*>(event);
  const int section = logicalIndexAt(help->pos());
  if (section < 0) return QHeaderView::viewportEvent(event);
  const QRect cell(sectionViewportPosition(section), 0, sectionSize(section), height());
  const QString text = model()->headerData(section, orientation()).toString();
  const bool whole = ShownText(text, fontMetrics(), TextRoom(cell, this).width()) == text;
  QString tip =
      CellTip(text, model()->headerData(section, orientation(), Qt::ToolTipRole).toString(), whole);
  if (const QString label = label_ ? label_(section) : QString(); !label.isEmpty())
    tip = tip.isEmpty() ? tr("Столбец: %1").arg(label) : tr("Столбец: %1").arg(label) + "\n" + tip;
  if (Stale()) tip = tip.isEmpty() ? StaleText() : StaleText() + "\n" + tip;
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), tip, viewport(), cell);
  return true;
}

void HeadingRow::mousePressEvent(QMouseEvent* event) {
  if (const int column = logicalIndexAt(event->position().toPoint()); column >= 0)
    emit CellPressed(column);
  QHeaderView::mousePressEvent(event);
}
