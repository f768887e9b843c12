#pragma once

#include <QKeyCombination>
#include <QObject>
#include <functional>
#include <optional>

#include "algebra/algebra.h"
#include "ui/background_work.h"

class QWidget;
class StepRunner;

namespace linearium {
struct Workspace;
}

// The commands of any order on their keys (Ctrl+R rank, Ctrl+E reduced form, Ctrl+L solve,
// Ctrl+D determinant, Ctrl+I inverse), anywhere in the window; an open cell editor is
// committed first.
// A command reads the data matrix and computes in a worker thread (BackgroundWork); one that
// takes longer than kDialogAfterMs shows a progress dialog whose "Отмена" (or Esc) returns at
// once and leaves the workspace as it was. The results are written as one step.
class AlgebraKeys : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDialogAfterMs = BackgroundWork::kDialogAfterMs;
  static constexpr const char* kDialogName = BackgroundWork::kDialogName;

  AlgebraKeys(QWidget* form, linearium::Workspace& ws, StepRunner& runner);

  // Runs a command as its key does.
  void Start(linearium::AlgebraCommand command);

  // Asks the power's exponent k (a small dialog), or none when the user gives up; replaceable
  // so that tests never block.
  using ExponentAsker = std::function<std::optional<long>()>;
  void SetExponentAsker(ExponentAsker asker) { ask_exponent_ = std::move(asker); }

 signals:
  // A command ran to its end (refused or written), not cancelled.
  void Ran(linearium::AlgebraCommand command);

 private:
  QWidget* form_;
  linearium::Workspace& ws_;
  StepRunner& runner_;
  ExponentAsker ask_exponent_;
};
