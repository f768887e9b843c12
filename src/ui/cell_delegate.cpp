#include "ui/cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QVarLengthArray>
#include <array>
#include <limits>

#include "ui/elision.h"
#include "ui/grid_model.h"
#include "workspace/convert.h"

namespace {

// However long a text is, only its ends are looked at.
constexpr qsizetype kEndChars = elision::kEnds;
// The ending kept after "…" when the text has no exponent near its end.
constexpr qsizetype kPlainEnding = 2;
const QString kEllipsis = QString(QChar(elision::kMark));

}  // namespace

QRect TextRoom(const QRect& cell, const QWidget* widget) {
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return cell.adjusted(margin, 0, -margin, 0);
}

namespace {

// The advance of each character, the ASCII ones looked up once per font: a cell's text is
// measured character by character, and asking the font engine for each character costs more
// than drawing the cell.
class Advances {
 public:
  explicit Advances(const QFontMetrics& metrics) : metrics_(metrics) {
    // The grids and the heading row share one font: one table serves them all.
    static QFontMetrics cached_metrics{QFont()};
    static std::array<int, 128> cached{};
    static bool filled = false;
    if (!filled || !(metrics == cached_metrics)) {
      for (char16_t c = 0; c < cached.size(); ++c) cached[c] = metrics.horizontalAdvance(QChar(c));
      cached_metrics = metrics;
      filled = true;
    }
    ascii_ = &cached;
  }
  int operator()(QChar c) const {
    return c.unicode() < ascii_->size() ? (*ascii_)[c.unicode()] : metrics_.horizontalAdvance(c);
  }
  int operator()(QStringView part) const {
    int sum = 0;
    for (const QChar c : part) sum += (*this)(c);
    return sum;
  }

 private:
  const QFontMetrics& metrics_;
  const std::array<int, 128>* ascii_;
};

}  // namespace

QString ShownText(const QString& text, const QFontMetrics& metrics, int width) {
  // Widths are summed character by character: no text is shaped to be measured, and the
  // kerning this leaves out is far below a character's width.
  const Advances advance(metrics);
  if (text.size() <= 2 * kEndChars && advance(text) <= width) return text;
  const QStringView head = QStringView(text).left(kEndChars);
  const QStringView tail = QStringView(text).right(std::min(kEndChars, text.size()));
  qsizetype exponent = tail.lastIndexOf('E');
  if (exponent < 0) exponent = tail.lastIndexOf('e');
  QStringView ending =
      exponent >= 0 && tail.size() - exponent <= 6 ? tail.mid(exponent) : tail.right(kPlainEnding);
  int room = width - advance(kEllipsis) - advance(ending);
  if (room < 0) {  // not even the ending fits: the beginning alone
    ending = {};
    room = width - advance(kEllipsis);
  }
  // The longest beginning that fits.
  qsizetype kept = 0;
  for (int used = 0; kept < head.size() && kept + ending.size() < text.size(); ++kept) {
    used += advance(head[kept]);
    if (used > room) break;
  }
  return head.left(kept).toString() + kEllipsis + ending.toString();
}

namespace {

// The glyphs and advances of printable ASCII and "…" in one font, looked up once: drawing a
// cell then asks the font engine nothing.
struct PlainGlyphs {
  static constexpr char16_t kFirst = 0x20, kLast = 0x7E;
  static constexpr std::size_t kMarkAt = kLast - kFirst + 1;

  QFont font;
  QRawFont raw;
  std::array<quint32, kMarkAt + 1> glyph{};
  std::array<qreal, kMarkAt + 1> advance{};
  bool usable = false;

  static const PlainGlyphs& For(const QFont& font) {
    static PlainGlyphs cached;
    if (!cached.raw.isValid() || font != cached.font) cached = PlainGlyphs(font);
    return cached;
  }
  // The index of a character in the tables, or -1 for one they do not hold.
  static int At(QChar c) {
    if (c.unicode() >= kFirst && c.unicode() <= kLast) return c.unicode() - kFirst;
    return c.unicode() == elision::kMark ? static_cast<int>(kMarkAt) : -1;
  }

 private:
  PlainGlyphs() = default;
  explicit PlainGlyphs(const QFont& of) : font(of), raw(QRawFont::fromFont(of)) {
    if (!raw.isValid()) return;
    QString all;
    for (char16_t c = kFirst; c <= kLast; ++c) all += QChar(c);
    all += QChar(elision::kMark);
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    if (glyphs.size() != all.size()) return;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    for (std::size_t i = 0; i < glyph.size(); ++i) {
      glyph[i] = glyphs[i];
      advance[i] = advances[i].x();
    }
    usable = true;
  }
};

}  // namespace

bool DrawPlainText(QPainter* painter, const QFont& font, QPoint baseline, const QString& text) {
  const PlainGlyphs& plain = PlainGlyphs::For(font);
  if (!plain.usable) return false;
  QVarLengthArray<quint32, 64> glyphs(text.size());
  QVarLengthArray<QPointF, 64> positions(text.size());
  qreal x = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int at = PlainGlyphs::At(text[i]);
    if (at < 0 || plain.glyph[at] == 0) return false;  // not a plain character of this font
    glyphs[i] = plain.glyph[at];
    positions[i] = QPointF(x, 0);
    x += plain.advance[at];
  }
  QGlyphRun run;
  run.setRawFont(plain.raw);
  run.setRawData(glyphs.constData(), positions.constData(), static_cast<int>(text.size()));
  painter->drawGlyphRun(baseline, run);
  return true;
}

void DrawCellText(QPainter* painter, const QFont& font, const QFontMetrics& metrics,
                  const QRect& room, const QString& shown) {
  // One line on the baseline that centres the font's height in the cell. The text is
  // measured to fit the cell, so nothing needs clipping but what the font shapes itself.
  const int baseline = room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent();
  const QPoint at(room.left(), baseline);
  if (DrawPlainText(painter, font, at, shown)) return;
  painter->save();
  painter->setFont(font);
  painter->setClipRect(room);
  painter->drawText(at, shown);
  painter->restore();
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const QWidget* view = option.widget;
  QStyle* style = view != nullptr ? view->style() : QApplication::style();
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    const QRect room = TextRoom(option.rect, view);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    DrawCellText(painter, option.font, option.fontMetrics, room,
                 ShownText(text, option.fontMetrics, room.width()));
  }

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor =
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
  }
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    line->setMaxLength(std::numeric_limits<int>::max());
  editor->setProperty(kTypedEntry, typing_starts_);
  typing_starts_ = false;
  return editor;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool decimal_key = (key->modifiers() & Qt::KeypadModifier) &&
                             (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
    auto* line = qobject_cast<QLineEdit*>(object);
    if (decimal_key && line != nullptr && !(key->modifiers() & Qt::ShiftModifier)) {
      line->insert(QString(QChar(linearium::DecimalSeparator())));
      return true;
    }
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    // Enter commits and moves down, Shift+Enter up; in an entry begun by typing, the arrows
    // commit and move to the neighbouring cell (after F2 or a double-click they move the caret).
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                       key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (line != nullptr && view != nullptr &&
        ((enter && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) ||
         (arrow && mods == Qt::NoModifier && line->property(kTypedEntry).toBool()))) {
      const QModelIndex at = view->currentIndex();
      emit commitData(line);
      emit closeEditor(line, QAbstractItemDelegate::NoHint);
      int row = at.row(), column = at.column();
      if (enter) row += mods == Qt::ShiftModifier ? -1 : 1;
      if (key->key() == Qt::Key_Up) --row;
      if (key->key() == Qt::Key_Down) ++row;
      if (key->key() == Qt::Key_Left) --column;
      if (key->key() == Qt::Key_Right) ++column;
      const QModelIndex next = view->model()->index(row, column);
      if (next.isValid()) view->setCurrentIndex(next);
      return true;
    }
    if (line != nullptr && block_paste && key->matches(QKeySequence::Paste) &&
        QApplication::clipboard()->text().contains(QRegularExpression("[\t\r\n]"))) {
      block_paste([this, line] {
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
      });
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString text = index.data(Qt::DisplayRole).toString();
  const bool whole =
      ShownText(text, option.fontMetrics, TextRoom(option.rect, view).width()) == text;
  const QString tip = CellTip(text, index.data(CellGridModel::kExactTipRole).toString(), whole);
  if (tip.isEmpty())
    QToolTip::hideText();  // the whole text is in view already
  else
    QToolTip::showText(event->globalPos(), tip, view, option.rect);
  return true;
}

namespace {

// A long line broken every kTipLine characters (never inside a surrogate pair).
QString Wrapped(const QString& line) {
  QString out;
  qsizetype at = 0;
  while (line.size() - at > kTipLine) {
    qsizetype cut = at + kTipLine;
    if (line.at(cut).isLowSurrogate()) --cut;
    out += line.mid(at, cut - at) + QLatin1Char('\n');
    at = cut;
  }
  return out + line.mid(at);
}

}  // namespace

QString CellTip(const QString& text, const QString& exact, bool whole) {
  if (whole && exact.isEmpty()) return {};
  // The whole text where the cell cuts it, and the exact value below it.
  if (whole) return Wrapped(exact);
  return exact.isEmpty() ? Wrapped(text) : Wrapped(text) + QLatin1Char('\n') + Wrapped(exact);
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return option.rect.size();
}
