#include "ui/algebra_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <exception>
#include <memory>

#include "commands/command_table.h"
#include "ui/background_work.h"
#include "ui/step_runner.h"
#include "workspace/errors.h"
#include "workspace/workspace.h"

namespace {

using linearium::AlgebraCommand;

// A grid's cell editor that has the focus is committed and closed, as spreadsheets do before
// their commands: the command then reads what was typed.
void CommitCellEdit() {
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor == nullptr) return;
  for (QWidget* up = editor->parentWidget(); up != nullptr; up = up->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(up)) {
      QAbstractItemDelegate* delegate = view->itemDelegate();
      emit delegate->commitData(editor);
      emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
      return;
    }
}

}  // namespace

AlgebraKeys::AlgebraKeys(QWidget* form, linearium::Workspace& ws, StepRunner& runner)
    : QObject(form), form_(form), ws_(ws), runner_(runner) {
  ask_exponent_ = [form]() -> std::optional<long> {
    bool ok = false;
    const int k = QInputDialog::getInt(form, tr("Степень матрицы"), tr("Показатель степени k:"), 2,
                                       -1000000, 1000000, 1, &ok);
    return ok ? std::optional<long>(k) : std::nullopt;
  };
  for (const linearium::CommandDescription& row : linearium::Commands()) {
    if (!row.algebra) continue;
    auto* shortcut =
        new QShortcut(QKeySequence(QString::fromUtf8(row.key), QKeySequence::PortableText), form);
    shortcut->setContext(Qt::ApplicationShortcut);  // "Ход решения" beside it has them too
    const AlgebraCommand command = *row.algebra;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      CommitCellEdit();
      Start(command);
    });
  }
}

void AlgebraKeys::Start(AlgebraCommand command) {
  // One command at a time: a second one, from a menu item a screen reader presses while the
  // dialog is up, waits for nothing and does nothing.
  if (runner_.Held()) return;
  // A refusal: the command says so at once, as a step.
  if (linearium::AlgebraWouldRefuse(ws_, command)) {
    runner_.Run(Action::kCommand, [this, command] { linearium::RunAlgebraCommand(ws_, command); });
    return emit Ran(command);
  }
  long exponent = 2;
  if (command == AlgebraCommand::kPower) {
    const std::optional<long> asked = ask_exponent_();
    if (!asked) return;  // given up: nothing runs
    exponent = *asked;
  }
  const QString name = QString::fromUtf8(
      linearium::Said(linearium::Describe(linearium::CommandOf(command)).name).data());
  // The data matrix is read on the work's thread too (250,000 texts of "7E-4900" take seconds):
  // nothing changes it meanwhile. A text that is not a number, or a result out of range, is
  // raised in the step, as the buttons raise theirs.
  struct Outcome {
    linearium::AlgebraResult result;
    std::exception_ptr error;
  };
  auto outcome = std::make_shared<Outcome>();
  const bool done = BackgroundWork::Run(
      form_, runner_, name,
      [&ws = ws_, command, exponent, outcome](const linearium::Progress& progress) {
        try {
          outcome->result = linearium::ComputeAlgebra(
              linearium::ReadAlgebraInput(ws, command, exponent), progress);
        } catch (const linearium::Exception&) {
          outcome->error = std::current_exception();
        }
      });
  if (!done) return;  // cancelled: nothing written, nothing to undo
  runner_.Run(Action::kCommand, [this, command, outcome] {
    if (!linearium::AlgebraPrologue(ws_, command)) return;
    if (outcome->error) {
      linearium::EmptyResultGrid(ws_);
      std::rethrow_exception(outcome->error);
    }
    linearium::WriteAlgebraResult(ws_, std::move(outcome->result));
  });
  emit Ran(command);
}
