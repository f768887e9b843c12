#pragma once

#include <QProxyStyle>

// The grids' style: the application's own, save that it draws no row panel under a cell. A
// table view asks for that panel once per cell it paints, and the Fusion style works out its
// outline and shade colours (a dozen colour-space conversions) on every call, which made up a
// quarter of painting a grid. The panel shows only a selection or an alternate row colour: the
// grids have no alternate rows, and the cell delegate paints the selection itself.
class GridStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Over a fresh instance of the application's style.
  explicit GridStyle(QObject* owner);
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
