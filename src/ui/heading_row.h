#pragma once

#include <QHeaderView>
#include <functional>

// The result grid's heading row: its cells drawn in the window colour with raised edges, their
// texts shown as the grid's cells show them (beginning, "…", ending when they do not fit), with
// the tooltips the grid's cells have. While the grid shows exact values the row is tinted; a
// cell the selection copies with the block under it is drawn selected. While the results
// belong to earlier data the row is hatched and its tooltips say so.
class HeadingRow : public QHeaderView {
  Q_OBJECT
 public:
  explicit HeadingRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  // The texts changed, not the sections: repaints from where the first text goes. The first
  // section's left edge stays as it is, and the window lays a button over it, which would be
  // repainted too.
  void TextsChanged();

  // The tint of the heading row while exact values are shown.
  static const QColor kExactTint;
  // The words of a result that belongs to earlier data.
  static constexpr char kStaleText[] =
      QT_TRANSLATE_NOOP("HeadingRow", "Результат получен для прежних данных");
  static QString StaleText() { return tr(kStaleText); }  // in the current language
  // Whether the results belong to earlier data, asked at each paint.
  void SetStale(std::function<bool()> stale) { stale_ = std::move(stale); }
  bool Stale() const { return stale_ && stale_(); }
  // What a column is, where the command said ("x3"), for its cell's tooltip; empty otherwise.
  void SetColumnLabel(std::function<QString(int column)> label) { label_ = std::move(label); }

 signals:
  // A press on a heading cell: the cell of the grid's first row in that column.
  void CellPressed(int column);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<bool()> stale_;
  std::function<QString(int)> label_;
};
