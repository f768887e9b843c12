#pragma once

#include <QWidget>

#include "derivation/result_cell.h"

class QTextBrowser;

namespace linearium {
struct Workspace;
}

// "Ход решения": a window beside the calculator's that shows how the result cell last chosen
// was reached, in exact fractions, from what its command read, and copies it as LaTeX. It is
// built only while shown.
class DerivationPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr char kName[] = "DerivationPanel";
  explicit DerivationPanel(const linearium::Workspace& ws);

  // The command that ran last ("Button2", "Ctrl+R", ...) and why it stopped (empty: it ran
  // to its end).
  void CommandRan(const QString& command, const QString& stop);
  // The result grid's cell the user chose (column, row of the grid).
  void ChooseCell(int column, int row);
  // Shows it again for the workspace as it is, when shown.
  void Update();
  QString Text() const;  // the plain text shown
  QString Latex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const linearium::Workspace& ws_;
  QString stop_;
  bool transposed_ = false;  // the result grid holds a transpose of texts
  int column_ = 0, row_ = 0;
  linearium::derivation::ResultExplainer explainer_;
  linearium::derivation::Explanation shown_;
  QTextBrowser* text_;
};
