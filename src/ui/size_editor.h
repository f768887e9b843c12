#pragma once

#include <QAbstractSpinBox>

// A size editor: an integer text box with up and down arrows and no bounds. Typing takes only
// digits, "+", "-" and the decimal separator (other characters and Enter beep); pasting takes
// any text; a step adds or subtracts 1, counting a text that is no integer as 0. Every change
// the user makes is reported at once through textChangedByUser.
class SizeEditorWidget : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit SizeEditorWidget(QWidget* parent);

  QString text() const;
  // Mirrors the workspace's text without reporting a change.
  void setTextSilently(const QString& text);

  void stepBy(int steps) override;

 signals:
  void textChangedByUser(const QString& text);

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Undo and redo belong to the window's history, not to the editor's own typing.
  bool event(QEvent* event) override;
};
