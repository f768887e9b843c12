#pragma once

#include <QObject>

#include "algebra/algebra.h"

class QWidget;
class StepRunner;

namespace linearium {
struct Workspace;
}

// The commands of any order on their keys (Ctrl+R rank, Ctrl+E reduced form, Ctrl+L solve,
// Ctrl+D determinant, Ctrl+I inverse), anywhere in the window but in an open cell editor.
// A command's arithmetic runs on a copy of the data matrix in a worker thread; one that takes
// longer than kDialogAfterMs shows a progress dialog whose "Отмена" (or Esc) returns at once
// and leaves the workspace as it was. The results are written as one step.
class AlgebraKeys : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDialogAfterMs = 300;
  static constexpr char kDialogName[] = "AlgebraProgress";

  AlgebraKeys(QWidget* form, linearium::Workspace& ws, StepRunner& runner);

  // Runs a command as its key does.
  void Start(linearium::AlgebraCommand command);

 private:
  QWidget* form_;
  linearium::Workspace& ws_;
  StepRunner& runner_;
};
