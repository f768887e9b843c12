#include "ui/size_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

#include "workspace/convert.h"
#include "workspace/errors.h"

SizeEditorWidget::SizeEditorWidget(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  lineEdit()->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is never cut
  connect(lineEdit(), &QLineEdit::textEdited, this, &SizeEditorWidget::textChangedByUser);
}

QString SizeEditorWidget::text() const { return lineEdit()->text(); }

void SizeEditorWidget::setTextSilently(const QString& text) {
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
