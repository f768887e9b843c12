#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "history/history.h"
#include "workspace/errors.h"
#include "workspace/memory_policy.h"
#include "workspace/workspace.h"

class QTimer;

// What sets off a run of the core.
enum class Action {
  kStartUp,      // the start-up handler
  kCommand,      // a command button, clicked or pressed from the keyboard
  kHelpToggle,   // the help button, or its Alt key
  kSizeEditor,   // a size editor's new text, with the reset it sets off
  kCellEdit,     // a committed cell edit
  kPaste,        // a block pasted into the data grid
  kFileOpen,     // a file's matrix read into the data grid
  kResultReset,  // a double-click on the result grid
  kHint,         // a right-click hint in the status line
  kPointer,      // a click or a move of the pointer over the window, the help or the exit
};

// Runs the core's handlers for the window, one at a time, each through one guard: a step the
// history can undo where the action is one (Undoable, the one table of them), the memory
// reserve around it, the window refreshed after it, and an error that ends it shown.
class StepRunner : public QObject {
  Q_OBJECT
 public:
  StepRunner(linearium::Workspace& ws, QObject* parent);
  ~StepRunner() override;

  // Whether an action's run is a step the history keeps (when it changed something).
  static bool Undoable(Action action);

  // Called after every run, undo and redo: the window shows the workspace again.
  void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
  // Called with the message and its place when the calculator's error ends a run.
  using FailureShown = std::function<void(const QString& message, const linearium::TextPlace&)>;
  void SetFailureShown(FailureShown shown) { failure_shown_ = std::move(shown); }

  // Runs a handler. Whatever it sets off while it runs (a size editor's reset, events the
  // window answers meanwhile) belongs to the same step. An error of the calculator, or any
  // other std::exception, ends the run and is shown, with its place when it has one; what the
  // handler changed before it stays in the step, and the step's bounds hold on every way out.
  void Run(Action action, const std::function<void()>& handler);
  // While held (a command computes on its worker), runs, undo and redo change nothing: the
  // result the command writes belongs to the workspace it read. Only the pointer's runs go on.
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }
  // False when there is nothing to undo (redo), or while held.
  bool Undo();
  bool Redo();

  const linearium::History& History() const { return *history_; }

  // Why the last run stopped: its error's message, or the refusal the status line shows; empty
  // when it ran to its end.
  const QString& LastStop() const { return last_stop_; }

 private:
  bool held_ = false;
  // The step's bounds on the history and the reserve, kept on every way out of a run.
  class StepScope;
  bool OnReserve(bool (linearium::History::*replay)());
  void StepEnded();

  const linearium::Workspace& ws_;
  std::unique_ptr<linearium::History> history_;
  int depth_ = 0;  // runs of undoable actions under way, one inside another
  // Heap memory mapped in while the window waits, for the next step; refilled from this long
  // after a step, when its result has been painted.
  static constexpr int kRefillPauseMs = 50;
  linearium::MemoryReserve reserve_;
  QTimer* refill_;
  std::function<void()> refresh_;
  FailureShown failure_shown_;
  QString last_stop_;
};
