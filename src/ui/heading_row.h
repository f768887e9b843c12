#pragma once

#include <QHeaderView>

// The result grid's heading row: its cells drawn in the window colour with raised edges, their
// texts shown as the grid's cells show them (beginning, "…", ending when they do not fit).
class HeadingRow : public QHeaderView {
  Q_OBJECT
 public:
  explicit HeadingRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
};
