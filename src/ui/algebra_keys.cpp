#include "ui/algebra_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QShortcut>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "ui/step_runner.h"
#include "workspace/errors.h"
#include "workspace/workspace.h"

namespace {

using linearium::AlgebraCommand;

using Key = AlgebraKeys::Key;

// The work of one command, shared with the thread that does it: a cancelled command forgets
// it, and work that could not be stopped finishes in the background into it.
struct Job {
  linearium::AlgebraInput input;
  std::atomic<bool> cancel{false};
  std::atomic<int> done{0}, total{0};
  std::promise<linearium::AlgebraResult> promise;
  // The window's wait for the first moments of the work, which the thread ends when it is
  // done; null when nothing waits.
  std::mutex lock;
  QEventLoop* waiting = nullptr;
  bool finished = false, abandoned = false;  // under lock
  void Wake() {
    const std::lock_guard<std::mutex> held(lock);
    if (waiting != nullptr)
      QMetaObject::invokeMethod(
          waiting, [loop = waiting] { loop->quit(); }, Qt::QueuedConnection);
  }
  void SetWaiting(QEventLoop* loop) {
    const std::lock_guard<std::mutex> held(lock);
    waiting = loop;
  }
  // Cancelled: work that runs on counts as abandoned until it ends.
  void Abandon() {
    const std::lock_guard<std::mutex> held(lock);
    if (finished || abandoned) return;
    abandoned = true;
    linearium::AbandonedWork::Shared().Abandon();
  }
  void Finish() {
    const std::lock_guard<std::mutex> held(lock);
    finished = true;
    if (abandoned) linearium::AbandonedWork::Shared().Ended();
  }
};

// True while a grid's cell editor has the focus: its keys are the typing's.
bool EditingACell() {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) == nullptr) return false;
  for (QWidget* up = focus->parentWidget(); up != nullptr; up = up->parentWidget())
    if (qobject_cast<QAbstractItemView*>(up) != nullptr) return true;
  return false;
}

}  // namespace

AlgebraKeys::AlgebraKeys(QWidget* form, linearium::Workspace& ws, StepRunner& runner)
    : QObject(form), form_(form), ws_(ws), runner_(runner) {
  for (const Key& key : AlgebraKeys::kKeys) {
    auto* shortcut = new QShortcut(QKeySequence(key.key), form);
    shortcut->setContext(Qt::ApplicationShortcut);  // "Ход решения" beside it has them too
    const AlgebraCommand command = key.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      if (!EditingACell()) Start(command);
    });
  }
}

void AlgebraKeys::Start(AlgebraCommand command) {
  // One command at a time: a second one, from a menu item a screen reader presses while the
  // dialog is up, waits for nothing and does nothing.
  if (runner_.Held()) return;
  auto whole_command = [this, command] { linearium::RunAlgebraCommand(ws_, command); };
  // A refusal or a text that is not a number: the command says so at once, as a step.
  if (linearium::AlgebraWouldRefuse(ws_, command)) {
    runner_.Run(Action::kCommand, whole_command);
    return emit Ran(command);
  }
  auto job = std::make_shared<Job>();
  try {
    job->input = linearium::ReadAlgebraInput(ws_, command);
  } catch (const linearium::Exception&) {
    runner_.Run(Action::kCommand, whole_command);
    return emit Ran(command);
  }
  std::future<linearium::AlgebraResult> result = job->promise.get_future();
  std::thread([job] {
    try {
      const linearium::Progress progress{[&job](int done, int total) {
                                           job->done = done;
                                           job->total = total;
                                         },
                                         &job->cancel};
      // No more than one cancelled command's work computes beside this one.
      if (!linearium::AbandonedWork::Shared().WaitForRoom(job->cancel))
        throw linearium::Cancelled{};
      job->promise.set_value(linearium::ComputeAlgebra(job->input, progress));
    } catch (...) {
      job->promise.set_exception(std::current_exception());
    }
    job->Finish();
    job->Wake();
    linearium::ReleaseThreadCaches();
  }).detach();

  // Nothing changes the workspace while the command computes, whatever reaches the window (a
  // screen reader's press of a menu item, a drop, a timer): every run of the window's handlers
  // waits for nothing and does nothing, and the command's result belongs to what it read.
  runner_.SetHeld(true);
  struct Release {
    StepRunner& runner;
    ~Release() { runner.SetHeld(false); }
  } release{runner_};
  auto ready = [&result] {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  // The first moments of the work: the window goes on painting, with the user's input kept for
  // later, until the work is done or the dialog is due.
  if (!ready()) {
    QEventLoop wait;
    QTimer::singleShot(kDialogAfterMs, &wait, &QEventLoop::quit);
    job->SetWaiting(&wait);
    if (!ready()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    job->SetWaiting(nullptr);
  }
  if (!ready()) {
    const char* name = "";
    for (const Key& key : AlgebraKeys::kKeys)
      if (key.command == command) name = key.name;
    QProgressDialog dialog(QString::fromUtf8(name), QStringLiteral("Отмена"), 0, 0, form_);
    dialog.setObjectName(kDialogName);
    dialog.setWindowTitle(QString::fromUtf8(name));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &dialog, [&] {
      if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        dialog.accept();
        return;
      }
      // A library call reports nothing: the bar stays busy until the elimination reports.
      if (job->total > 0) {
        dialog.setMaximum(job->total);
        dialog.setValue(job->done);
      }
    });
    poll.start(30);
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { job->cancel = true; });
    // The menus are shown disabled meanwhile.
    QMenuBar* menus = form_->window()->findChild<QMenuBar*>();
    if (menus != nullptr) menus->setEnabled(false);
    dialog.exec();
    if (menus != nullptr) menus->setEnabled(true);
    if (job->cancel || result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      job->cancel = true;
      job->Abandon();
      return;  // nothing written, nothing to undo
    }
  }
  runner_.SetHeld(false);
  runner_.Run(Action::kCommand, [this, command, &result] {
    if (linearium::AlgebraPrologue(ws_, command)) linearium::WriteAlgebraResult(ws_, result.get());
  });
  emit Ran(command);
}
