/*
 * An integer text box built on QAbstractSpinBox, with the base's line edit holding the only copy
 * of the value, as text. Typing is filtered key by key and then reported through the line edit's
 * textEdited; a step works out a new number, writes it silently and emits the same signal itself.
 * Text set by the program goes in without a report, so mirroring the workspace cannot set off
 * another change.
 */
#include "ui/size_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <limits>

#include "workspace/convert.h"
#include "workspace/errors.h"

namespace {

// Narrow arrow buttons and a thin frame, so that four digits show whole in the editor's
// 41 pixels.
class NarrowArrows : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control != CC_SpinBox) return QProxyStyle::subControlRect(control, option, part, widget);
    constexpr int kArrowWidth = 11;
    const QRect r = option->rect;
    // In an editor 41 pixels wide, right() is 40 and the arrows start at 29: the text takes
    // columns 1 to 28, the arrows 29 to 39, and columns 0 and 40 are left to the frame.
    const int arrows_left = r.right() - kArrowWidth;
    switch (part) {
      case SC_SpinBoxUp:
        return {arrows_left, r.top() + 1, kArrowWidth, r.height() / 2 - 1};
      case SC_SpinBoxDown:
        return {arrows_left, r.top() + r.height() / 2, kArrowWidth,
                r.height() - r.height() / 2 - 1};
      case SC_SpinBoxEditField:
        return {r.left() + 1, r.top() + 1, arrows_left - r.left() - 1, r.height() - 2};
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }
};

}  // namespace

SizeEditorWidget::SizeEditorWidget(QWidget* parent) : QAbstractSpinBox(parent) {
  auto* style = new NarrowArrows();
  // setStyle does not take ownership, so the editor is made the style's parent and deletes it.
  style->setParent(this);
  setStyle(style);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is never cut
  // textEdited comes from the user's typing and pasting but not from setText, which is why stepBy
  // has to emit by itself.
  connect(lineEdit(), &QLineEdit::textEdited, this, &SizeEditorWidget::textChangedByUser);
}

bool SizeEditorWidget::event(QEvent* event) {
  // Qt asks the focused widget first whether it wants a shortcut's key. Left unaccepted, the key
  // goes on to the window's shortcuts; the base class would let the line edit claim it. Ctrl+Y and
  // Ctrl+Shift+Z are spelled out because a platform's standard redo keys may lack one of them.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        key->keyCombination() ==
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
      event->ignore();
      return false;
    }
  }
  return QAbstractSpinBox::event(event);
}

QString SizeEditorWidget::text() const { return lineEdit()->text(); }

void SizeEditorWidget::setTextSilently(const QString& text) {
  // Setting an equal text again would still move the cursor to the end.
  if (lineEdit()->text() == text) return;
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->setText(text);
}

void SizeEditorWidget::stepBy(int steps) {
  long long value = 0;
  try {
    value = linearium::StrToInt(text().toStdString());
  } catch (const linearium::EConvertError&) {
    value = 0;  // a text that is no integer counts as 0
  }
  // One step up turns "abc" into "1", and one step down turns "+5" into "4".
  const QString stepped = QString::number(value + steps);
  if (stepped == text()) return;
  setTextSilently(stepped);
  emit textChangedByUser(stepped);
}

QAbstractSpinBox::StepEnabled SizeEditorWidget::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

void SizeEditorWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QApplication::beep();
    return;
  }
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
    return;  // steps of 1 only
  const QString typed = event->text();
  // Control combinations and keys without a printable character, such as Backspace, skip the
  // filter and reach the base class.
  if (typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    const QChar c = typed[0];
    const bool allowed =
        (c >= '0' && c <= '9') || c == '+' || c == '-' || c == QChar(linearium::DecimalSeparator());
    if (!allowed) {
      QApplication::beep();
      return;
    }
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void SizeEditorWidget::wheelEvent(QWheelEvent* event) {
  // Only the arrows step: scrolling past the editor must not resize and clear the grids.
  event->ignore();
}
