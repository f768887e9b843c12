#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QPainter;

// Draws the cells of a grid: the text on one line, whole when it fits, otherwise its
// beginning and its ending with "…" between, so that a number keeps its sign, its leading
// digits and its exponent. Only a bounded part of a long text is ever measured or drawn, so a
// cell of megabytes paints as fast as a short one. The text itself is never changed.
class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The in-place editor takes texts of any length.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  // A cell whose text does not fit shows the text (its displayed part) as its tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // The numeric keypad's decimal key types the decimal separator in the editor. Ctrl+V of a
  // block (a text with a tab or a line break) into the editor is handed to block_paste with
  // the editor's commit, so that the block lands as cells, never inside one cell's text.
  bool eventFilter(QObject* object, QEvent* event) override;
  std::function<void(const std::function<void()>& commit)> block_paste;
  // The view calls it before a key with a text opens the editor: that entry is begun by typing,
  // and its arrow keys commit it and move (an editor opened by F2 or a double-click keeps
  // them for its caret).
  void TypingStarts() { typing_starts_ = true; }
  static constexpr char kTypedEntry[] = "typedEntry";
  // Cells have a fixed size: nothing is measured for a size hint.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  mutable bool typing_starts_ = false;
};

// Where a cell's text goes: the cell less the margins the style gives item text.
QRect TextRoom(const QRect& cell, const QWidget* widget);

// Draws a line of text whose characters are all printable ASCII or "…" straight from the
// font's glyphs, one glyph per character: the texts of numbers need no shaping, which is most
// of what drawing text costs. False, having drawn nothing, for any other text.
bool DrawPlainText(QPainter* painter, const QFont& font, QPoint baseline, const QString& text);
// Draws shown (a text ShownText made to fit) on one line, vertically centred in room.
void DrawCellText(QPainter* painter, const QFont& font, const QFontMetrics& metrics,
                  const QRect& room, const QString& shown);

// What a cell of this width shows of a text: the text when it fits, else its beginning, "…"
// and its ending (the exponent from "E" on, when the text has one near its end; else its last
// characters). "-1,01643921353419E-20" in 58 px of an 8 px font -> "-1,0…E-20".
QString ShownText(const QString& text, const QFontMetrics& metrics, int width);

// The tooltip of a cell showing text (its ends, as DisplayText makes them) with its exact-value
// tip: the text where the cell cuts it, the exact value below it, in lines of at most kTipLine
// characters so that the box stays within a screen; empty when there is nothing to add.
inline constexpr qsizetype kTipLine = 60;
QString CellTip(const QString& text, const QString& exact, bool whole);
