#pragma once

#include <QString>
#include <functional>

#include "algebra/algebra.h"

class QWidget;
class StepRunner;

// Work too long for the window's thread (a command's arithmetic, reading a file) done on a
// thread of its own while the window goes on painting. Nothing changes the workspace
// meanwhile: the runner is held (every handler waits for nothing and does nothing) and the
// user's input is kept for later; after kDialogAfterMs a progress dialog titled with the
// work's name appears, the menus disabled, and its "Отмена" (or Esc) returns at once.
//
// work runs on the other thread: what it reads must not change meanwhile, and what it writes
// must be owned by a shared pointer it holds, for cancelled work may end after the call.
// Returns true when the work was done (an exception of the work's is thrown again here),
// false when it was cancelled; a cancelled work is told by its Progress's cancel flag, and at
// most one such that runs on computes beside new work (AbandonedWork).
class BackgroundWork {
 public:
  static constexpr int kDialogAfterMs = 300;
  static constexpr char kDialogName[] = "AlgebraProgress";

  static bool Run(QWidget* form, StepRunner& runner, const QString& name,
                  std::function<void(const linearium::Progress&)> work);
};
