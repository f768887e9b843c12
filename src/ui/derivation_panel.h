#pragma once

#include <QWidget>
#include <atomic>
#include <memory>

#include "commands/command_table.h"
#include "derivation/result_cell.h"

class QLabel;
class QPagedPaintDevice;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTimer;

namespace linearium {
struct Workspace;
}

// "Ход решения": a window beside the calculator's that shows how the result cell last chosen
// was reached, in exact fractions, from what its command read (or, when a command on the data
// matrix refused, how the refusal is reached), and copies, saves and prints it. It is built
// only while shown; a row reduction larger than 4 x 4 is built on a thread of its own (its
// fractions can run to thousands of digits) with a progress bar, which "Остановить" or the
// next command or cell stops.
class DerivationPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr char kName[] = "DerivationPanel";
  explicit DerivationPanel(const linearium::Workspace& ws);
  ~DerivationPanel() override;

  // The command that ran last and why it stopped (empty: it ran to its end).
  void CommandRan(linearium::Command command, const QString& stop);
  // The result grid's cell the user chose (column, row of the grid).
  void ChooseCell(int column, int row);
  // Shows it again for the workspace as it is, when shown.
  void Update();
  // Its texts, and the derivation shown, in the current language.
  void SayAgain();
  QString Text() const;  // the plain text shown
  // The derivation shown as a LaTeX fragment, as a whole LaTeX document dated today, as HTML
  // with every digit; empty while nothing is built.
  QString Latex() const;
  QString LatexDocument() const;
  QString Html() const;
  // Writes the derivation shown to path, by its extension: .pdf (laid out as on screen, by
  // Qt's PDF writer), .tex (the whole document) or .html. False, with why, when it cannot.
  bool Save(const QString& path, QString& error) const;
  // Lays the derivation shown out on a printer's or a PDF writer's pages.
  void Print(QPagedPaintDevice& device) const;
  bool Building() const { return stop_building_ != nullptr; }
  // A derivation is shown (not being built, not missing).
  bool Ready() const { return !Building() && shown_.derivation != nullptr; }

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
  // The kind of result of the last command that read the data matrix, for its refusal.
  linearium::CellOrigin::Kind command_ = linearium::CellOrigin::Kind::kNone;
  bool inconsistent_ = false;  // the last command found its system inconsistent
  bool transposed_ = false;    // the result grid holds a transpose of texts
  int column_ = 0, row_ = 0;
  linearium::derivation::ResultExplainer explainer_;
  linearium::derivation::Explanation shown_;
  QTextBrowser* text_;
  QWidget* method_row_;
  QRadioButton* expansion_;
  QRadioButton* elimination_;
  QLabel* method_label_;
  QPushButton* stop_button_;
  QPushButton* copy_;
  QPushButton* copy_document_;
  QProgressBar* progress_;
  QTimer* progress_timer_;
  std::shared_ptr<std::atomic<bool>> stop_building_;  // null: nothing is being built
  std::shared_ptr<std::atomic<int>> columns_done_;
};
