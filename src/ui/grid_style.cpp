/*
 * Wraps a new instance of the application's style and forwards each primitive to it, except
 * PE_PanelItemViewRow.
 */
#include "ui/grid_style.h"

#include <QApplication>
#include <QStyleFactory>

GridStyle::GridStyle(QObject* owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
  // QProxyStyle's constructor takes no parent, so ownership is set here.
  setParent(owner);
}

void GridStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  if (element == PE_PanelItemViewRow) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}
