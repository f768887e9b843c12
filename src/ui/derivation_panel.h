#pragma once

#include <QWidget>
#include <atomic>
#include <memory>

#include "derivation/result_cell.h"

class QPushButton;
class QTextBrowser;

namespace linearium {
struct Workspace;
}

// "Ход решения": a window beside the calculator's that shows how the result cell last chosen
// was reached, in exact fractions, from what its command read, and copies it as LaTeX. It is
// built only while shown; a row reduction larger than 4 x 4 is built on a thread of its own
// (its fractions can run to thousands of digits), which "Остановить" or the next command or
// cell stops.
class DerivationPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr char kName[] = "DerivationPanel";
  explicit DerivationPanel(const linearium::Workspace& ws);
  ~DerivationPanel() override;

  // The command that ran last ("Button2", "Ctrl+R", ...) and why it stopped (empty: it ran
  // to its end).
  void CommandRan(const QString& command, const QString& stop);
  // The result grid's cell the user chose (column, row of the grid).
  void ChooseCell(int column, int row);
  // Shows it again for the workspace as it is, when shown.
  void Update();
  QString Text() const;  // the plain text shown
  QString Latex() const;
  bool Building() const { return stop_building_ != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Shows shown_ (its derivation built).
  void Show();
  // Builds shown_'s derivation on a thread, then shows it.
  void Build();
  // The derivation built on a thread, kept and shown.
  void Shown(std::shared_ptr<const linearium::derivation::Derivation> built);
  // Stops the derivation being built, if one is.
  void StopBuilding();

  const linearium::Workspace& ws_;
  QString stop_;
  bool transposed_ = false;  // the result grid holds a transpose of texts
  int column_ = 0, row_ = 0;
  linearium::derivation::ResultExplainer explainer_;
  linearium::derivation::Explanation shown_;
  QTextBrowser* text_;
  QPushButton* stop_button_;
  std::shared_ptr<std::atomic<bool>> stop_building_;  // null: nothing is being built
};
