/*
 * Holds one constant row for each command and answers four lookups on it: the whole table, the row
 * of a Command, the Command of an AlgebraCommand and the Command of a button name. A known Command
 * is used directly as an index, which works only while row i describes command number i; a
 * compile-time check keeps that order. The two reverse lookups scan from the top instead. The
 * first 14 rows carry a button name and its handler, the other 13 a key and an AlgebraCommand, so
 * a caller must check which of run and algebra is filled before using it.
 */
#include "commands/command_table.h"

#include "calc/square.h"
#include "calc/two_step.h"
#include "commands/memory.h"
#include "commands/random_fill.h"
#include "workspace/reset.h"

namespace linearium {
namespace {

using Kind = CellOrigin::Kind;

// A button's command has its line in the help text instead.
constexpr Message kNoHelp = Words("", "");

// Written as a brace list, a row missing from the middle would shift every later one: the
// static_assert below checks each row's place against its command.
constexpr std::array<CommandDescription, kCommandCount> kTable = {{
    {Command::kDeterminant, "Determinant", Words("Определитель", "Determinant"),
     Words("&Определитель", "&Determinant"), nullptr, "Button2", Button2Click, std::nullopt, true,
     false, Kind::kDeterminant, kNoHelp},
    {Command::kMinors, "Minors", Words("Миноры", "Minors"), Words("&Миноры", "&Minors"), nullptr,
     "Button4", Button4Click, std::nullopt, true, false, Kind::kMinors, kNoHelp},
    {Command::kCofactors, "Cofactors", Words("Алгебраические дополнения", "Cofactors"),
     Words("&Алгебраические дополнения", "&Cofactors"), nullptr, "Button11", Button11Click,
     std::nullopt, true, false, Kind::kCofactors, kNoHelp},
    {Command::kInverse, "Inverse", Words("Обратная матрица", "Inverse matrix"),
     Words("О&братная матрица", "&Inverse matrix"), nullptr, "Button3", Button3Click, std::nullopt,
     true, false, Kind::kInverse, kNoHelp},
    {Command::kTranspose, "Transpose", Words("Транспонирование", "Transpose"),
     Words("&Транспонирование", "&Transpose"), nullptr, "Button10", Button10Click, std::nullopt,
     true, false, Kind::kTranspose, kNoHelp},
    {Command::kSum, "Sum", Words("Сумма", "Sum"), Words("&Сумма", "&Sum"), nullptr, "Button6",
     Button6Click, std::nullopt, false, false, Kind::kSum, kNoHelp},
    {Command::kDifference, "Difference", Words("Разность", "Difference"),
     Words("&Разность", "Di&fference"), nullptr, "Button7", Button7Click, std::nullopt, false,
     false, Kind::kDifference, kNoHelp},
    {Command::kProduct, "Product", Words("Произведение", "Product"),
     Words("&Произведение", "&Product"), nullptr, "Button5", Button5Click, std::nullopt, false,
     false, Kind::kProduct, kNoHelp},
    {Command::kScale, "Scale", Words("Произведение на число", "Product by a number"),
     Words("Произведение на &число", "Product by a &number"), nullptr, "Button9", Button9Click,
     std::nullopt, false, false, Kind::kScale, kNoHelp},
    {Command::kTransfer, "Transfer",
     Words("Перенос результата в данные", "Transfer the result to the data"),
     Words("Перенос &результата в данные", "T&ransfer the result to the data"), nullptr, "Button12",
     Button12Click, std::nullopt, false, false, Kind::kNone, kNoHelp},
    {Command::kStore, "Store", Words("Запомнить (STO)", "Store (STO)"),
     Words("&Запомнить (STO)", "St&ore (STO)"), nullptr, "Button14", Button14Click, std::nullopt,
     false, true, Kind::kNone, kNoHelp},
    {Command::kRecall, "Recall", Words("Вызвать из памяти (RCL)", "Recall (RCL)"),
     Words("&Вызвать из памяти (RCL)", "Re&call (RCL)"), nullptr, "Button8", Button8Click,
     std::nullopt, false, true, Kind::kNone, kNoHelp},
    {Command::kRandom, "Random", Words("Случайные числа (RND)", "Random numbers (RND)"),
     Words("С&лучайные числа (RND)", "Random n&umbers (RND)"), nullptr, "Button13", Button13Click,
     std::nullopt, false, true, Kind::kNone, kNoHelp},
    {Command::kReset, "Reset", Words("Сброс", "Reset"), Words("С&брос", "R&eset"), nullptr,
     "Button1", Button1Click, std::nullopt, false, false, Kind::kNone, kNoHelp},
    {Command::kRank, "Rank", Words("Ранг матрицы", "Rank of the matrix"),
     Words("Ранг матрицы", "Rank of the matrix"), "Ctrl+R", nullptr, nullptr, AlgebraCommand::kRank,
     false, false, Kind::kRank,
     Words("Ранг матрицы данных любого размера", "Rank of a data matrix of any size")},
    {Command::kReducedForm, "ReducedForm",
     Words("Приведённый ступенчатый вид", "Reduced row echelon form"),
     Words("Приведённый ступенчатый вид", "Reduced row echelon form"), "Ctrl+E", nullptr, nullptr,
     AlgebraCommand::kReducedForm, false, false, Kind::kReducedForm,
     Words("Приведённый ступенчатый вид", "Reduced row echelon form")},
    {Command::kSolve, "Solve", Words("Решение системы", "Solving the system"),
     Words("Решение системы", "Solve the system"), "Ctrl+L", nullptr, nullptr,
     AlgebraCommand::kSolve, false, false, Kind::kSolve,
     Words("Решение системы: матрица данных — расширенная матрица [A | b]",
           "Solve the system: the data matrix is the augmented matrix [A | b]")},
    {Command::kAnyDeterminant, "AnyDeterminant", Words("Определитель", "Determinant"),
     Words("Определитель любого порядка", "Determinant of any order"), "Ctrl+D", nullptr, nullptr,
     AlgebraCommand::kDeterminant, true, false, Kind::kAnyDeterminant,
     Words("Определитель любого порядка", "Determinant of any order")},
    {Command::kAnyInverse, "AnyInverse", Words("Обратная матрица", "Inverse matrix"),
     Words("Обратная матрица любого порядка", "Inverse matrix of any order"), "Ctrl+I", nullptr,
     nullptr, AlgebraCommand::kInverse, true, false, Kind::kAnyInverse,
     Words("Обратная матрица любого порядка", "Inverse matrix of any order")},
    {Command::kNullSpace, "NullSpace", Words("Базис ядра", "Null space basis"),
     Words("Базис ядра", "Null space basis"), "Ctrl+K", nullptr, nullptr,
     AlgebraCommand::kNullSpace, false, false, Kind::kNullSpace,
     Words("Базис ядра: решения A x = 0, по столбцу на свободную неизвестную",
           "Null space basis: the solutions of A x = 0, a column per free unknown"),
     true},
    {Command::kColumnSpace, "ColumnSpace", Words("Базис столбцов", "Column space basis"),
     Words("Базис столбцов", "Column space basis"), "Ctrl+J", nullptr, nullptr,
     AlgebraCommand::kColumnSpace, false, false, Kind::kColumnSpace,
     Words("Базис столбцов: ведущие столбцы самой матрицы",
           "Column space basis: the pivot columns of the matrix itself"),
     true},
    {Command::kRowSpace, "RowSpace", Words("Базис строк", "Row space basis"),
     Words("Базис строк", "Row space basis"), "Ctrl+Shift+R", nullptr, nullptr,
     AlgebraCommand::kRowSpace, false, false, Kind::kRowSpace,
     Words("Базис строк: ненулевые строки приведённого ступенчатого вида",
           "Row space basis: the non-zero rows of the reduced row echelon form"),
     true},
    {Command::kTrace, "Trace", Words("След", "Trace"), Words("След", "Trace"), "Ctrl+T", nullptr,
     nullptr, AlgebraCommand::kTrace, true, false, Kind::kTrace,
     Words("След квадратной матрицы", "Trace of a square matrix"), true},
    {Command::kPower, "Power", Words("Степень матрицы", "Matrix power"),
     Words("Степень матрицы…", "Matrix power…"), "Ctrl+Shift+M", nullptr, nullptr,
     AlgebraCommand::kPower, true, false, Kind::kPower,
     Words("Степень матрицы A^k: k спрашивается (k < 0 через обратную, k = 0 даёт E)",
           "Matrix power A^k: k is asked (k < 0 through the inverse, k = 0 gives E)"),
     true},
    {Command::kCharacteristic, "Characteristic",
     Words("Характеристический многочлен", "Characteristic polynomial"),
     Words("Характеристический многочлен", "Characteristic polynomial"), "Ctrl+Shift+P", nullptr,
     nullptr, AlgebraCommand::kCharacteristic, true, false, Kind::kCharacteristic,
     Words("Характеристический многочлен det(λE − A): коэффициенты от λⁿ до λ⁰",
           "Characteristic polynomial det(λE − A): its coefficients from λⁿ down to λ⁰"),
     true},
    {Command::kEigenvalues, "Eigenvalues", Words("Собственные значения", "Eigenvalues"),
     Words("Собственные значения", "Eigenvalues"), "Ctrl+Shift+E", nullptr, nullptr,
     AlgebraCommand::kEigenvalues, true, false, Kind::kEigenvalues,
     Words(
         "Собственные значения: вещественная и мнимая части, кратность; иррациональные с верным "
         "округлением",
         "Eigenvalues: real and imaginary parts, multiplicity; irrational ones correctly rounded"),
     true},
    {Command::kEigenvectors, "Eigenvectors", Words("Собственные векторы", "Eigenvectors"),
     Words("Собственные векторы", "Eigenvectors"), "Ctrl+Shift+W", nullptr, nullptr,
     AlgebraCommand::kEigenvectors, true, false, Kind::kEigenvectors,
     Words("Собственные векторы: базис каждого собственного подпространства; диагонализуема ли "
           "матрица",
           "Eigenvectors: a basis of each eigenspace; whether the matrix is diagonalizable"),
     true},
}};

// Compares each row's command with its index while compiling. If the kMinors row were missing,
// index 1 would hold kCofactors, which is 2, and the result would be false. A row left out at the
// end is caught too: the array's last element would be value-initialized, its command would be 0
// (kDeterminant), and 0 is not 26. A row written twice or two rows swapped fail in the same way,
// while a row too many does not fit the array and is already a compile error.
constexpr bool InCommandOrder() {
  // The bound comes from the last enumerator, kEigenvectors = 26, so i runs from 0 to 26. A
  // command added after kEigenvectors needs kCommandCount to be derived from the new last one, or
  // neither the array nor this loop will cover it.
  for (int i = 0; i < kCommandCount; ++i)
    if (static_cast<int>(kTable[i].command) != i) return false;
  // Reached only when all the places match. The other columns are not looked at: a wrong handler,
  // key or AlgebraCommand in a row still compiles.
  return true;
}
// Describe relies on this, as it indexes the table without comparing the row's command. To insert
// a command, add the enumerator and its row at the same position; doing only one of the two stops
// the build here.
static_assert(InCommandOrder(), "every command has its row, in the order of Command");

}  // namespace

// Gives out the table itself, not a copy. It has static storage, so references and pointers to its
// rows, and the literals the rows point to, may be kept for as long as the program runs. Walking
// it yields the rows in the order of Command, the buttons' commands first.
const std::array<CommandDescription, kCommandCount>& Commands() { return kTable; }

// Finds the row in constant time by using the enumerator's number as the index: kRank is 14, so it
// gets the fifteenth row, the one with "Ctrl+R". The reference stays valid for the whole run.
const CommandDescription& Describe(Command command) {
  // operator[] does not check its index, so the argument has to be one of the enumerators, 0 to
  // 26. An integer cast to Command must be range-checked by the caller first.
  return kTable[static_cast<std::size_t>(command)];
}

// The way back from an engine's command to its row. The two enums need not share numbers, as the
// match goes through the algebra column. AlgebraCommand::kDeterminant gives kAnyDeterminant (17),
// not the button's kDeterminant (0), because the button's row has no algebra value.
Command CommandOf(AlgebraCommand algebra) {
  // An empty optional compares unequal to any value, so the 14 button rows are passed over without
  // a test of their own. The first match wins, so each AlgebraCommand should stand in one row
  // only.
  for (const CommandDescription& row : kTable)
    if (row.algebra == algebra) return row.command;
  // The function has to return something after the loop. The static_assert above does not look at
  // the algebra column, so a new AlgebraCommand needs its row added by hand; without one it would
  // be taken for kRank here.
  return Command::kRank;  // every AlgebraCommand has its row: not reached
}

// Turns a button's object name into its command by comparing whole names, case included: "Button1"
// gives kReset and does not match "Button11", which gives kCofactors. The numbers in the names do
// not follow the order of Command, so the command cannot be computed from them. An unknown name is
// an ordinary result, not an error: "BitBtn1" gives nullopt, and the caller must test for that.
std::optional<Command> CommandOfButton(std::string_view button) {
  // The null test has to come first. The 13 rows without a button hold nullptr there, and
  // comparing a string_view with a null char pointer would read through it to find its length.
  for (const CommandDescription& row : kTable)
    if (row.button != nullptr && button == row.button) return row.command;
  // Any name without a row ends up here, an empty one included, since no row has an empty button
  // name.
  return std::nullopt;
}

}  // namespace linearium
