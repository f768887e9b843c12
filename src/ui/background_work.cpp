#include "ui/background_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "ui/step_runner.h"

namespace {

// The work, shared with the thread that does it: a cancelled caller forgets it, and work that
// could not be stopped finishes in the background into it.
struct Job {
  std::function<void(const linearium::Progress&)> work;
  std::atomic<bool> cancel{false};
  std::atomic<int> done{0}, total{0};
  std::promise<void> promise;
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

}  // namespace

bool BackgroundWork::Run(QWidget* form, StepRunner& runner, const QString& name,
                         std::function<void(const linearium::Progress&)> work) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  std::future<void> result = job->promise.get_future();
  std::thread([job] {
    try {
      const linearium::Progress progress{[&job](int done, int total) {
                                           job->done = done;
                                           job->total = total;
                                         },
                                         &job->cancel};
      // No more than one cancelled work computes beside this one.
      if (!linearium::AbandonedWork::Shared().WaitForRoom(job->cancel))
        throw linearium::Cancelled{};
      job->work(progress);
      job->promise.set_value();
    } catch (...) {
      job->promise.set_exception(std::current_exception());
    }
    job->work = nullptr;  // what it holds is freed on this thread
    job->Finish();
    job->Wake();
    linearium::ReleaseThreadCaches();
  }).detach();

  runner.SetHeld(true);
  struct Release {
    StepRunner& runner;
    ~Release() { runner.SetHeld(false); }
  } release{runner};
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
    QProgressDialog dialog(name, QCoreApplication::translate("BackgroundWork", "Отмена"), 0, 0,
                           form);
    dialog.setObjectName(kDialogName);
    dialog.setWindowTitle(name);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
      if (ready()) {
        dialog.accept();
        return;
      }
      // A library call reports nothing: the bar stays busy until the work reports.
      if (job->total > 0) {
        dialog.setMaximum(job->total);
        dialog.setValue(job->done);
      }
    });
    poll.start(30);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { job->cancel = true; });
    QMenuBar* menus = form->window()->findChild<QMenuBar*>();
    if (menus != nullptr) menus->setEnabled(false);
    dialog.exec();
    if (menus != nullptr) menus->setEnabled(true);
    if (job->cancel || !ready()) {
      job->cancel = true;
      job->Abandon();
      return false;
    }
  }
  try {
    result.get();
  } catch (const linearium::Cancelled&) {
    return false;
  }
  return true;
}
