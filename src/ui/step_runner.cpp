#include "ui/step_runner.h"

#include <QTimer>

namespace {

struct Undoability {
  Action action;
  bool undoable;
};

// Which actions are steps: everything that changes the grids, the editors or the waiting
// operation. The help toggle, the hints and the pointer only show things.
constexpr Undoability kUndoable[] = {
    {Action::kStartUp, false},    {Action::kCommand, true},  {Action::kHelpToggle, false},
    {Action::kSizeEditor, true},  {Action::kCellEdit, true}, {Action::kPaste, true},
    {Action::kResultReset, true}, {Action::kHint, false},    {Action::kPointer, false},
    {Action::kFileOpen, true},
};

}  // namespace

class StepRunner::StepScope {
 public:
  StepScope(StepRunner& runner, bool undoable) : runner_(runner), undoable_(undoable) {
    if (!undoable_ || ++runner_.depth_ != 1) return;
    outermost_ = true;
    runner_.reserve_.StepBegins();
    runner_.history_->BeginStep();
  }
  ~StepScope() {
    if (outermost_) {
      runner_.history_->EndStep();
      runner_.StepEnded();
    }
    if (undoable_) --runner_.depth_;
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  StepRunner& runner_;
  bool undoable_;
  bool outermost_ = false;
};

StepRunner::StepRunner(linearium::Workspace& ws, QObject* parent)
    : QObject(parent), ws_(ws), history_(std::make_unique<linearium::History>(ws)) {
  // The reserve is mapped in a block at a time, so that a key or a click waits for one block
  // at most.
  refill_ = new QTimer(this);
  refill_->setSingleShot(true);
  connect(refill_, &QTimer::timeout, this, [this] {
    if (reserve_.RefillBlock()) refill_->start(0);
  });
  refill_->start(kRefillPauseMs);
}

StepRunner::~StepRunner() = default;

bool StepRunner::Undoable(Action action) {
  for (const Undoability& entry : kUndoable)
    if (entry.action == action) return entry.undoable;
  return false;
}

void StepRunner::Run(Action action, const std::function<void()>& handler) {
  if (held_ && action != Action::kPointer) return;
  bool failed = false;
  QString message;
  linearium::TextPlace place;
  const int errors_shown = ws_.errors_shown;
  {
    const StepScope scope(*this, Undoable(action));
    try {
      handler();
    } catch (const linearium::Exception& e) {
      failed = true;
      message = QString::fromStdString(e.Message());
      place = e.Place();
    } catch (const std::exception& e) {
      failed = true;
      message = QString::fromLocal8Bit(e.what());
    }
  }
  last_stop_ = failed                             ? message
               : ws_.errors_shown != errors_shown ? QString::fromStdString(ws_.Memo1.text)
                                                  : QString();
  if (refresh_) refresh_();
  if (failed && failure_shown_) failure_shown_(message, place);
}

bool StepRunner::Undo() { return !held_ && OnReserve(&linearium::History::Undo); }
bool StepRunner::Redo() { return !held_ && OnReserve(&linearium::History::Redo); }

bool StepRunner::OnReserve(bool (linearium::History::*replay)()) {
  // Undo and redo are steps on the memory reserve too: they take what a step would.
  reserve_.StepBegins();
  const bool replayed = ((*history_).*replay)();
  StepEnded();
  if (replayed && refresh_) refresh_();
  return replayed;
}

void StepRunner::StepEnded() {
  reserve_.StepEnded();
  // Once the window has painted the step, and again after every later step.
  refill_->start(kRefillPauseMs);
}
