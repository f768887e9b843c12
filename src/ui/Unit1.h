#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/matrix_file.h"
#include "ui/grid_keys.h"
#include "ui/layout.h"
#include "ui/step_runner.h"
#include "workspace/errors.h"
#include "workspace/workspace.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class AlgebraKeys;
class DerivationPanel;
class CellGridModel;
class SizeEditorWidget;

// The calculator's one window. It owns the workspace and shows it through its 27 controls,
// each named as the calculator names it (objectName "StringGrid1", "Button2", "SpinEdit1",
// ...). Every event runs one core handler through the step runner, then the controls re-read
// the workspace; an error that ends a handler is shown in the error box. This file is the
// window's wiring: the controls' places, their screen-reader names, the grids' clipboard keys,
// the running of steps and the keys of the commands of any order each have a file of their own.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  linearium::Workspace& workspace() { return ws_; }
  StepRunner& runner() { return *runner_; }
  AlgebraKeys& algebraKeys() { return *algebra_keys_; }
  // "Ход решения", shown and hidden by F3.
  DerivationPanel& derivationPanel() { return *panel_; }
  void ToggleDerivationPanel();

  // Shows an error box; replaceable so that tests never block on a modal box.
  using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
  void setErrorPresenter(ErrorPresenter presenter) { present_error_ = std::move(presenter); }

  // Re-reads the whole workspace into the controls.
  void Refresh();
  // Every text of the form (captions, labels, hints, the open help, "Ход решения") in the
  // current language.
  void SayAgain();

  // What the menus run, each as its button or key runs it.
  QPushButton* CommandButton(const char* name) const;
  // The grid the menus' copy and select-all act on: the grid with the focus, or the one that
  // had it last (the data grid at first).
  QTableView* ChosenGrid() const { return chosen_grid_; }
  void CopyFromChosenGrid(CopyKind kind);
  void SelectAllInChosenGrid();
  // The clipboard's block into the data grid from its current cell, as Ctrl+V there does.
  void PasteIntoDataGrid();
  // Правка → "Вставить как матрицу" (Ctrl+Shift+V): the clipboard's block becomes the data
  // matrix, whatever cell is current.
  void PasteAsMatrix();
  void ToggleExactView();
  bool ShowsExactView() const;
  // The grids' column pitch, one step wider (steps > 0) or narrower, or back to the layout's.
  void StepCellWidth(int steps);
  void ResetCellWidth();
  int ColumnPitch() const { return column_pitch_; }
  // A pitch kept from an earlier run, when it is one the steps give.
  void RestoreColumnPitch(int pitch);
  // "Ход решения" shown where it stood in an earlier run (on a screen), not beside the window;
  // its place and size now, invalid when it was never shown or placed.
  void PlaceDerivationPanel(const QRect& geometry);
  QRect DerivationPanelPlace() const;
  // A file's matrix into the data grid, as one step.
  void LoadMatrix(const linearium::files::Matrix& matrix);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateButtons();
  void ConnectEvents();
  // Ctrl+Tab out of a grid, and the grids' clipboard keys; true when the key was taken.
  bool GridKeyPress(QTableView* view, QKeyEvent* event);
  void Run(Action action, const std::function<void()>& handler) { runner_->Run(action, handler); }
  // A block pasted into the data grid from (col, row), as one step: what Ctrl+V and the menu
  // run.
  PasteStep DataPaste(bool as_matrix = false);
  void ShowErrorBox(const QString& message);
  void PointAt(const linearium::TextPlace& place);

  linearium::Workspace ws_;
  StepRunner* runner_;  // a child, deleted with the controls, before the workspace
  AlgebraKeys* algebra_keys_;
  // A window of its own, not a child of the form's: the form's controls stay its 27.
  std::unique_ptr<DerivationPanel> panel_;
  ErrorPresenter present_error_;
  std::vector<std::string> shown_help_;  // the help lines the panel holds
  bool shown_stale_ = false;             // the results shown as belonging to earlier data
  // The result grid's words for a screen reader: the exact view and stale results.
  void DescribeResults();
  std::unique_ptr<layout::Follower> follower_;
  // The two-step buttons with the waiting operation that keeps each down.
  std::vector<std::pair<QPushButton*, const char*>> pending_buttons_;
  QTableView* chosen_grid_ = nullptr;
  QString result_description_;
  int column_pitch_ = layout::kColumnPitch;
  bool panel_placed_ = false;      // shown where it was placed, or where the user left it
  void SetColumnPitch(int pitch);  // the result grid's, without the exact view's words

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
