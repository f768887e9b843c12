#pragma once

#include <QWidget>

#include "derivation/derivation.h"

class QTextBrowser;

namespace linearium {
struct Workspace;
}

// "Ход решения": a window beside the calculator's that shows how the last command's result was
// reached, in exact fractions, and copies it as LaTeX. It is built only while shown, from the
// data matrix the command read.
class DerivationPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr char kName[] = "DerivationPanel";
  explicit DerivationPanel(const linearium::Workspace& ws);

  // The command that ran last ("Button2", "Ctrl+R", ...): what the panel explains.
  void CommandRan(const QString& command);
  // Shows it again for the workspace as it is, when shown.
  void Update();
  QString Text() const;  // the plain text shown
  QString Latex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const linearium::Workspace& ws_;
  QString command_;
  linearium::derivation::Derivation shown_;
  QTextBrowser* text_;
};
