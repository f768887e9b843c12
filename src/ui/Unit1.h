#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "workspace/errors.h"
#include "workspace/memory_policy.h"
#include "workspace/workspace.h"

namespace linearium {
class History;
}

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class CellGridModel;
class SizeEditorWidget;

// The calculator's one window. It owns the workspace and shows it through its 27 controls,
// each named as the calculator names it (objectName "StringGrid1", "Button2", "SpinEdit1",
// ...). Every event runs one core handler through one guard, then the controls re-read the
// workspace; an error that ends a handler is shown in the error box.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  linearium::Workspace& workspace() { return ws_; }

  // Shows an error box; replaceable so that tests never block on a modal box.
  using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
  void setErrorPresenter(ErrorPresenter presenter) { present_error_ = std::move(presenter); }

  // Re-reads the whole workspace into the controls.
  void Refresh();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateButtons();
  void RememberLayout();
  QWidget* Control(const char* name) const;
  void ConnectEvents();
  void DescribeForScreenReaders();
  // Copy and paste of cell blocks, and Ctrl+Tab out of a grid; true when the key was taken.
  bool GridKeyPress(QTableView* view, QKeyEvent* event);
  // Whether a handler's run is a step the history can undo.
  enum Undoable { kNotAStep, kStep };
  void Run(const std::function<void()>& handler, Undoable undoable = kNotAStep);
  // Undo and redo, which do not run through Run, are steps on the memory reserve too.
  void OnReserve(const std::function<void()>& step);
  void StepEnded();
  void ShowErrorBox(const QString& message);
  void PointAt(const linearium::TextPlace& place);

  linearium::Workspace ws_;
  std::unique_ptr<linearium::History> history_;  // after the workspace, which it listens to
  int step_depth_ = 0;
  // Heap memory mapped in while the window waits, for the next step; refilled from this long
  // after a step, when its result has been painted.
  static constexpr int kRefillPauseMs = 50;
  linearium::MemoryReserve reserve_;
  QTimer* refill_;
  ErrorPresenter present_error_;
  std::vector<std::string> shown_help_;  // the help lines the panel holds
  // Places each control for a window larger than the layout by (width, height) pixels.
  std::vector<std::function<void(int, int)>> layout_;
  // The two-step buttons with the waiting operation that keeps each down.
  std::vector<std::pair<QPushButton*, const char*>> pending_buttons_;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QTableView* StringGrid1;
  QTableView* StringGrid2;
  QTableView* StringGrid3;
  CellGridModel* model1_;
  CellGridModel* model2_;
  CellGridModel* model3_;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  SizeEditorWidget* SpinEdit1;
  SizeEditorWidget* SpinEdit2;
};
