#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "algebra/algebra.h"
#include "exact/exact_source.h"
#include "workspace/said.h"

// Every command of the calculator described once: the fourteen buttons' and the commands of
// any order. The window makes its menu items, keys, button clicks, help page and "Ход решения"
// from this table; nothing else names a command by a string or an index.
namespace linearium {

// In the order of the menu "Матрица": the buttons as a course meets them, then any order.
enum class Command {
  kDeterminant,
  kMinors,
  kCofactors,
  kInverse,
  kTranspose,
  kSum,
  kDifference,
  kProduct,
  kScale,
  kTransfer,
  kStore,
  kRecall,
  kRandom,
  kReset,
  kRank,
  kReducedForm,
  kSolve,
  kAnyDeterminant,
  kAnyInverse,
  kNullSpace,
  kColumnSpace,
  kRowSpace,
  kTrace,
  kPower,
  kCharacteristic,
  kEigenvalues,
  kEigenvectors,
};
inline constexpr int kCommandCount = static_cast<int>(Command::kEigenvectors) + 1;

struct CommandDescription {
  Command command;
  const char* id;     // "ReducedForm": ASCII, for the benchmarks' names
  Message name;       // "Ранг матрицы": the progress dialog's title, the help page's
  Message menu_text;  // "&Ранг матрицы": the item of Матрица, with its accelerator
  const char* key;    // "Ctrl+R" (portable text), or nullptr
  const char* button;                     // the button's object name ("Button2"), or nullptr
  void (*run)(Workspace&);                // a button's handler; nullptr for a command of any order
  std::optional<AlgebraCommand> algebra;  // a command of any order
  bool square;                            // reads the data matrix as a square
  bool keeps_results;                     // leaves the result grid as it is (memory, random fill)
  // What its results are derived as in "Ход решения", and its refusal (kNone: no derivation).
  CellOrigin::Kind derived_as;
  Message help;  // what it does, for the page "Команды и клавиши" (empty: the help text's)
  // In Матрица's submenu "Пространства и собственные значения".
  bool spaces = false;
};

// The table, in Command's order.
const std::array<CommandDescription, kCommandCount>& Commands();
const CommandDescription& Describe(Command command);
// The command of any order that computes an AlgebraCommand.
Command CommandOf(AlgebraCommand algebra);
// The command a button runs, or none (the exit and help buttons are controls, not commands).
std::optional<Command> CommandOfButton(std::string_view button);

}  // namespace linearium
