#include "commands/command_table.h"

#include "calc/square.h"
#include "calc/two_step.h"
#include "commands/memory.h"
#include "commands/random_fill.h"
#include "workspace/reset.h"

namespace linearium {
namespace {

using Kind = CellOrigin::Kind;

// Written as a brace list, a row missing from the middle would shift every later one: the
// static_assert below checks each row's place against its command.
constexpr std::array<CommandDescription, kCommandCount> kTable = {{
    {Command::kDeterminant, "Determinant", "Определитель", "&Определитель", nullptr, "Button2",
     Button2Click, std::nullopt, true, false, Kind::kDeterminant, nullptr},
    {Command::kMinors, "Minors", "Миноры", "&Миноры", nullptr, "Button4", Button4Click,
     std::nullopt, true, false, Kind::kMinors, nullptr},
    {Command::kCofactors, "Cofactors", "Алгебраические дополнения", "&Алгебраические дополнения",
     nullptr, "Button11", Button11Click, std::nullopt, true, false, Kind::kCofactors, nullptr},
    {Command::kInverse, "Inverse", "Обратная матрица", "О&братная матрица", nullptr, "Button3",
     Button3Click, std::nullopt, true, false, Kind::kInverse, nullptr},
    {Command::kTranspose, "Transpose", "Транспонирование", "&Транспонирование", nullptr, "Button10",
     Button10Click, std::nullopt, true, false, Kind::kTranspose, nullptr},
    {Command::kSum, "Sum", "Сумма", "&Сумма", nullptr, "Button6", Button6Click, std::nullopt, false,
     false, Kind::kSum, nullptr},
    {Command::kDifference, "Difference", "Разность", "&Разность", nullptr, "Button7", Button7Click,
     std::nullopt, false, false, Kind::kDifference, nullptr},
    {Command::kProduct, "Product", "Произведение", "&Произведение", nullptr, "Button5",
     Button5Click, std::nullopt, false, false, Kind::kProduct, nullptr},
    {Command::kScale, "Scale", "Произведение на число", "Произведение на &число", nullptr,
     "Button9", Button9Click, std::nullopt, false, false, Kind::kScale, nullptr},
    {Command::kTransfer, "Transfer", "Перенос результата в данные", "Перенос &результата в данные",
     nullptr, "Button12", Button12Click, std::nullopt, false, false, Kind::kNone, nullptr},
    {Command::kStore, "Store", "Запомнить (STO)", "&Запомнить (STO)", nullptr, "Button14",
     Button14Click, std::nullopt, false, true, Kind::kNone, nullptr},
    {Command::kRecall, "Recall", "Вызвать из памяти (RCL)", "&Вызвать из памяти (RCL)", nullptr,
     "Button8", Button8Click, std::nullopt, false, true, Kind::kNone, nullptr},
    {Command::kRandom, "Random", "Случайные числа (RND)", "С&лучайные числа (RND)", nullptr,
     "Button13", Button13Click, std::nullopt, false, true, Kind::kNone, nullptr},
    {Command::kReset, "Reset", "Сброс", "С&брос", nullptr, "Button1", Button1Click, std::nullopt,
     false, false, Kind::kNone, nullptr},
    {Command::kRank, "Rank", "Ранг матрицы", "Ранг матрицы", "Ctrl+R", nullptr, nullptr,
     AlgebraCommand::kRank, false, false, Kind::kRank, "Ранг матрицы данных любого размера"},
    {Command::kReducedForm, "ReducedForm", "Приведённый ступенчатый вид",
     "Приведённый ступенчатый вид", "Ctrl+E", nullptr, nullptr, AlgebraCommand::kReducedForm, false,
     false, Kind::kReducedForm, "Приведённый ступенчатый вид"},
    {Command::kSolve, "Solve", "Решение системы", "Решение системы", "Ctrl+L", nullptr, nullptr,
     AlgebraCommand::kSolve, false, false, Kind::kSolve,
     "Решение системы: матрица данных — расширенная матрица [A | b]"},
    {Command::kAnyDeterminant, "AnyDeterminant", "Определитель", "Определитель любого порядка",
     "Ctrl+D", nullptr, nullptr, AlgebraCommand::kDeterminant, true, false, Kind::kAnyDeterminant,
     "Определитель любого порядка"},
    {Command::kAnyInverse, "AnyInverse", "Обратная матрица", "Обратная матрица любого порядка",
     "Ctrl+I", nullptr, nullptr, AlgebraCommand::kInverse, true, false, Kind::kAnyInverse,
     "Обратная матрица любого порядка"},
}};

constexpr bool InCommandOrder() {
  for (int i = 0; i < kCommandCount; ++i)
    if (static_cast<int>(kTable[i].command) != i) return false;
  return true;
}
static_assert(InCommandOrder(), "every command has its row, in the order of Command");

}  // namespace

const std::array<CommandDescription, kCommandCount>& Commands() { return kTable; }

const CommandDescription& Describe(Command command) {
  return kTable[static_cast<std::size_t>(command)];
}

Command CommandOf(AlgebraCommand algebra) {
  for (const CommandDescription& row : kTable)
    if (row.algebra == algebra) return row.command;
  return Command::kRank;  // every AlgebraCommand has its row: not reached
}

std::optional<Command> CommandOfButton(std::string_view button) {
  for (const CommandDescription& row : kTable)
    if (row.button != nullptr && button == row.button) return row.command;
  return std::nullopt;
}

}  // namespace linearium
