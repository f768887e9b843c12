// How each result cell was reached, from what its command read: every cell's derivation ends
// in the value the cell's own exact value has, worked texts for each kind of cell, one
// derivation shared by every cell of a command on the whole matrix, and the one-line notes.
#include "derivation/result_cell.h"

#include <gtest/gtest.h>

#include <string>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "test_support.h"

namespace linearium::derivation {
namespace {

using linearium::testing::Rows;
using linearium::testing::SetMatrix;
using Kind = CellOrigin::Kind;

struct ResultCell : linearium::testing::StartedWorkspace {
  ResultExplainer explainer;
  bool transposed = false;
  void SetUp() override { SetDecimalSeparator(','); }

  // The two presses of a two-step command, the second operand typed in between.
  void TwoStep(void (*press)(Workspace&), const Rows& first, const Rows& second) {
    SetMatrix(ws.StringGrid1, first);
    press(ws);
    SetMatrix(ws.StringGrid1, second);
    press(ws);
  }
  std::string Lines(int c, int r) {
    const Explanation e = explainer.Explain(ws.StringGrid2, c, r, transposed);
    std::string lines;
    for (const Step& step : e.derivation->steps) lines += step.text + "\n";
    return lines + e.written;
  }
};

const Rows kSquare = {{"2", "1", "0,5"}, {"1", "3", "1"}, {"0", "-1", "4"}};

TEST_F(ResultCell, EveryCellsDerivationEndsInItsExactValue) {
  // Each command on its data matrix, and for a two-step one its second operand.
  const struct {
    const char* name;
    void (*press)(Workspace&);
    Rows data, second;
  } commands[] = {
      {"sum", Button6Click, kSquare, {{"0,25", "0", "1"}, {"2", "-2", "0"}, {"1", "1", "1"}}},
      {"difference", Button7Click, kSquare, kSquare},
      {"by a number", Button9Click, kSquare, {{"-1,5"}}},
      {"product",
       Button5Click,
       {{"1", "2", "3"}, {"4", "5", "6"}},
       {{"0,5", "0"}, {"-1", "1"}, {"2", "0"}}},
      {"transpose", Button10Click, kSquare, {}},
      {"minors", Button4Click, kSquare, {}},
      {"cofactors", Button11Click, kSquare, {}},
      {"inverse", Button3Click, kSquare, {}},
      {"inverse of order 4",
       Button3Click,
       {{"1", "2", "0", "1"}, {"0", "1", "3", "0"}, {"2", "0", "1", "1"}, {"1", "1", "1", "0,25"}},
       {}},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    if (command.second.empty()) {
      SetMatrix(ws.StringGrid1, command.data);
      command.press(ws);
    } else {
      TwoStep(command.press, command.data, command.second);
    }
    ASSERT_TRUE(ws.PendingOperation.empty());
    const CellGrid& result = ws.StringGrid2;
    for (int c = 0; c < result.ColCount(); ++c)
      for (int r = 0; r < result.RowCount(); ++r) {
        SCOPED_TRACE(::testing::Message() << "cell " << c << ", " << r);
        const Exact exact = CellExact(result, c, r);
        ASSERT_TRUE(exact.Known());
        const Explanation e = explainer.Explain(result, c, r, true);
        const std::string& last = e.derivation->steps.back().text;
        const std::string value = " = " + ExactText(exact.value);
        EXPECT_EQ(last.substr(last.size() - std::min(last.size(), value.size())), value) << last;
        EXPECT_EQ(e.written, "В ячейке (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
                                 "): " + std::string(result.Cells(c, r)) + ", точно " +
                                 ExactText(exact.value));
      }
  }
}

TEST_F(ResultCell, WorkedCells) {
  SetMatrix(ws.StringGrid1, kSquare);
  Button4Click(ws);
  const Explanation minor = explainer.Explain(ws.StringGrid2, 2, 1);
  EXPECT_EQ(minor.derivation->title, "Минор M23");
  EXPECT_EQ(minor.derivation->steps[0].struck_row, 1);
  EXPECT_EQ(minor.derivation->steps[0].struck_col, 2);
  EXPECT_EQ(minor.derivation->steps[1].matrix, (Matrix{{2, 1}, {0, -1}}));
  EXPECT_EQ(Lines(2, 1),
            "Вычёркиваем строку 2 и столбец 3:\nM23 = det\nM23 = 2·(-1) − 1·0 = -2\n"
            "В ячейке (2, 3): -2, точно -2");
  Button11Click(ws);
  EXPECT_EQ(explainer.Explain(ws.StringGrid2, 2, 1).derivation->steps.back().text,
            "A23 = (−1)^(2+3)·M23 = −(-2) = 2");
  SetMatrix(ws.StringGrid1, {{"2", "1"}, {"4", "3"}});
  Button3Click(ws);
  EXPECT_EQ(Lines(0, 1),
            "A =\ndet A = 2·3 − 1·4 = 2\nВычёркиваем строку 1 и столбец 2:\nM12 = det\nM12 = 4\n"
            "A12 = (−1)^(1+2)·M12 = −4 = -4\nA⁻¹ (2, 1) = A12 / det A = -4 / 2 = -2\n"
            "В ячейке (2, 1): -2, точно -2");
  Button10Click(ws);
  transposed = true;
  EXPECT_EQ(Lines(0, 1), "c21 = a12 = 1\nВ ячейке (2, 1): 1, точно 1");
  transposed = false;
  TwoStep(Button7Click, {{"1", "2"}}, {{"0,5", "-3"}});
  EXPECT_EQ(Lines(1, 0), "c12 = a12 − b12 = 2 − (-3) = 5\nВ ячейке (1, 2): 5, точно 5");
  TwoStep(Button9Click, {{"1", "2,5"}}, {{"-2"}});
  EXPECT_EQ(Lines(0, 0), "c11 = a11·λ = 1·(-2) = -2\nВ ячейке (1, 1): -2, точно -2");
  TwoStep(Button5Click, {{"1", "2", "3"}, {"4", "5", "6"}},
          {{"0,5", "0"}, {"-1", "1"}, {"2", "0"}});
  EXPECT_EQ(Lines(0, 1),
            "4·1/2 = 2\n5·(-1) = -5\n6·2 = 12\nСумма: 2 + (-5) + 12 = 9\n"
            "В ячейке (2, 1): 9, точно 9");
}

TEST_F(ResultCell, CommandsOnTheWholeMatrixShareOneDerivation) {
  SetMatrix(ws.StringGrid1, kSquare);
  Button2Click(ws);
  const Explanation det = explainer.Explain(ws.StringGrid2, 0, 0);
  EXPECT_EQ(det.derivation->title, "Определитель порядка 3");
  // A cell with no result shows the top-left one's.
  EXPECT_EQ(explainer.Explain(ws.StringGrid2, 2, 2).derivation, det.derivation);
  RunAlgebraCommand(ws, AlgebraCommand::kReducedForm);
  const Explanation first = explainer.Explain(ws.StringGrid2, 0, 0);
  const Explanation other = explainer.Explain(ws.StringGrid2, 2, 1);
  EXPECT_EQ(first.derivation->title, "Приведённый ступенчатый вид");
  EXPECT_EQ(first.derivation, other.derivation);
  EXPECT_EQ(other.written, "В ячейке (2, 3): 0, точно 0");
  // A new command's results, a new derivation, even where they equal the old.
  RunAlgebraCommand(ws, AlgebraCommand::kReducedForm);
  EXPECT_NE(explainer.Explain(ws.StringGrid2, 0, 0).derivation, first.derivation);
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(explainer.Explain(ws.StringGrid2, 0, 0).derivation->title, "Ранг матрицы");
}

// A refusal is derived from the data it read: to its decisive step, or one line on its shape;
// a determinant the button's 80-bit arithmetic rounded to 0 is not called 0.
TEST_F(ResultCell, RefusalsAreDerivedFromTheData) {
  auto lines = [this](Kind command, const std::string& stop) {
    const Explanation e = explainer.ExplainRefusal(ws.StringGrid1, command, stop);
    std::string text;
    for (const Step& step : e.derivation->steps) text += step.text + "\n";
    return text;
  };
  SetMatrix(ws.StringGrid1, {{"1", "2"}, {"2", "4"}});
  Button3Click(ws);
  EXPECT_EQ(lines(Kind::kInverse, "x").substr(lines(Kind::kInverse, "x").rfind("det A")),
            "det A = 0\nопределитель равен 0: обратной матрицы нет\n");
  SetMatrix(ws.StringGrid1, {{"100000000000000000000", "100000000000000000001"},
                             {"99999999999999999999", "100000000000000000000"}});
  Button3Click(ws);
  EXPECT_EQ(ws.Memo1.text, messages::kNoInverse);  // the specified refusal stands
  EXPECT_NE(lines(Kind::kInverse, "x").find("Точный определитель равен 1, не 0"),
            std::string::npos);
  SetMatrix(ws.StringGrid1, {{"1", "1", "1"}, {"1", "1", "2"}});
  EXPECT_NE(lines(Kind::kSolve, "x").find("Строка 2: 0 = 1"), std::string::npos);
  EXPECT_EQ(lines(Kind::kAnyDeterminant, "Матрица не квадратная!"),
            "Матрица не квадратная!\nОпределитель, миноры и обратная матрица есть только у "
            "квадратной матрицы, а матрица данных 2 × 3.\n");
  EXPECT_EQ(lines(Kind::kSum, "x"), "x\n");  // nothing to derive
}

TEST_F(ResultCell, OneLineNotes) {
  EXPECT_EQ(Lines(0, 0), "Таблица результата пуста.\n");
  // A transpose of texts, each its own exact value, or none.
  SetMatrix(ws.StringGrid1, {{"x", "1"}, {"2", "3"}});
  Button10Click(ws);
  transposed = true;
  EXPECT_EQ(Lines(1, 0), "c12 = a21 = 2\nВ ячейке (1, 2): 2, точно 2");
  EXPECT_EQ(Lines(0, 0),
            "У прочитанной ячейки нет точного значения: ход решения не построить.\n"
            "В ячейке (1, 1): x");
  transposed = false;
  // The 80-bit results alone.
  ws.exact_values = false;
  SetMatrix(ws.StringGrid1, kSquare);
  Button4Click(ws);
  EXPECT_EQ(Lines(0, 0), "У результата нет точных значений: ход решения не построить.\n");
  ws.exact_values = true;
  // A matrix within the exact budget is derived, one past it says so: 80 x 80 of 15-digit
  // entries is planned at about 7 s of exact elimination.
  int n = 20;
  SetMatrix(ws.StringGrid1, Rows(n, std::vector<std::string>(n, "1")));
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(Lines(0, 0).find("Ход решения"), std::string::npos);
  n = 80;
  SetMatrix(ws.StringGrid1, Rows(n, std::vector<std::string>(n, "1234567890,12345")));
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(Lines(0, 0).substr(0, Lines(0, 0).find(" с ")),
            "Ход решения этой матрицы занял бы около 7");
  EXPECT_NE(Lines(0, 0).find("больше 3 с, которые даются командам: он не строится."),
            std::string::npos);
  // Past the largest order, by its shape alone.
  n = ResultExplainer::kMostDerived + 1;
  SetMatrix(ws.StringGrid1, Rows(n, std::vector<std::string>(n, "1")));
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(Lines(0, 0),
            "Ход решения строится для матриц до 200 x 200, а здесь 201 x 201.\n"
            "В ячейке (1, 1): 1, точно 1");
}

}  // namespace
}  // namespace linearium::derivation
