// Exact values beside the texts: the value of each command on the exact values it read,
// carried by transfer, memory and the first operand, dropped with any change of text, and
// put back by undo; never a change to a text, a status line or an error.
#include "exact/exact.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "exact/exact_source.h"
#include "exact/results.h"
#include "history/history.h"
#include "test_support.h"

namespace linearium {
namespace {

using testing::Rows;
using testing::SetMatrix;

// An exact value as a text: "1/7", or "?" where none is known and "big" where it is too large.
std::string Shown(const Exact& exact) {
  return exact.Known()                            ? ExactText(exact.value)
         : exact.state == Exact::State::kTooLarge ? "big"
                                                  : "?";
}

// The exact values of a grid's extent, row by row.
Rows ExactMatrix(const CellGrid& grid) {
  Rows rows(grid.RowCount(), std::vector<std::string>(grid.ColCount()));
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) rows[r][c] = Shown(CellExact(grid, c, r));
  return rows;
}

std::string ExactOf(std::string_view text) { return Shown(ExactOfText(text)); }

TEST(ExactOfText, EveryAcceptedTextIsItsDecimalValue) {
  struct Case {
    char separator;
    const char* text;
    std::string exact;
  };
  const Case cases[] = {
      {'.', "0.5", "1/2"},
      {'.', "  -12.5e3 ", "-12500"},
      {',', "1,5E-3", "3/2000"},
      {',', "-0,125", "-1/8"},
      {'.', "1E", "1"},
      {'.', "-.", "0"},
      {'.', "+.5E-2", "1/200"},
      {'.', "007.2500", "29/4"},
      {'.', "1e-4999", "1/1" + std::string(4999, '0')},
      {'.', "1,5", "?"},
      {',', "1.5", "?"},
      {'.', "abc", "?"},
      {'.', "", "?"},
      {'.', "1E4933", "?"},
      {'.', "0.1234567890123456789", "1234567890123456789/10000000000000000000"},
  };
  for (const Case& c : cases) {
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(ExactOf(c.text), c.exact) << c.text;
  }
  SetDecimalSeparator('.');
  // A text whose value needs more than 10,000 digits has none that is kept.
  EXPECT_EQ(ExactOf("0." + std::string(10000, '0') + "1"), "big");
  EXPECT_EQ(ExactOf("0." + std::string(9998, '0') + "1"), "1/1" + std::string(9999, '0'));
  EXPECT_EQ(ExactOf("0." + std::string(1000000, '0') + "1"), "big");
  // A mantissa of more digits than StrToFloat reads is no number, whatever its value.
  EXPECT_EQ(ExactOf("0." + std::string(5000, '7')), "?");
}

struct ExactCommands : testing::StartedWorkspace {
  void Square(const Rows& rows) {
    ws.SpinEdit1.SetText(std::to_string(rows.size()));
    ws.SpinEdit2.SetText(std::to_string(rows[0].size()));
    SetMatrix(ws.StringGrid1, rows);
  }
  void TwoStep(void (*press)(Workspace&), const Rows& first, const Rows& second) {
    Square(first);
    press(ws);
    SetMatrix(ws.StringGrid1, second);
    press(ws);
  }
};

TEST_F(ExactCommands, SquareCommandsAgainstHandWorkedTables) {
  Square({{"2", "1"}, {"7", "4"}});
  Button3Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"4", "-1"}, {"-7", "2"}}));

  Square({{"1", "2"}, {"3", "4"}});
  Button3Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{"-2", "1"}, {"1.5", "-0.5"}}));

  Square({{"3", "0", "0"}, {"0", "7", "0"}, {"0", "0", "1"}});
  Button3Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2),
            (Rows{{"1/3", "0", "0"}, {"0", "1/7", "0"}, {"0", "0", "1"}}));
  EXPECT_EQ(ws.StringGrid2.Cells(1, 1), "0.142857142857143");

  Square({{"2", "0", "1", "3"}, {"1", "1", "0", "2"}, {"0", "3", "1", "1"}, {"4", "1", "2", "0"}});
  Button2Click(ws);
  EXPECT_EQ(ExactText(CellExact(ws.StringGrid2, 0, 0).value), "-32");

  Square({{"0.1", "0.2"}, {"0.3", "0.4"}});
  Button4Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"2/5", "3/10"}, {"1/5", "1/10"}}));
  Button11Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"2/5", "-3/10"}, {"-1/5", "1/10"}}));
  Button10Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"1/10", "3/10"}, {"1/5", "2/5"}}));
}

TEST_F(ExactCommands, TwoStepCommandsAndTheDigitLimit) {
  SetDecimalSeparator(',');
  TwoStep(Button6Click, {{"0,1", "1,5E-3"}}, {{"0,2", "1"}});
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"3/10", "2003/2000"}}));
  TwoStep(Button7Click, {{"0,1", "1"}}, {{"0,3", "1E-20"}});
  EXPECT_EQ(ExactMatrix(ws.StringGrid2),
            (Rows{{"-1/5", "99999999999999999999/100000000000000000000"}}));
  EXPECT_EQ(ws.StringGrid2.Cells(1, 0), "1");
  Square({{"1", "0,1"}, {"3", "7"}});
  Button9Click(ws);
  ws.StringGrid1.SetCells(0, 0, "1/3");
  EXPECT_THROW(Button9Click(ws), EConvertError);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"1", "1/10"}, {"3", "7"}}));
  SetDecimalSeparator('.');
  Square({{"1", "0.1"}, {"3", "7"}});
  Button9Click(ws);
  ws.StringGrid1.SetCells(0, 0, "0.3");
  Button9Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"3/10", "3/100"}, {"9/10", "21/10"}}));
  TwoStep(Button5Click, {{"0.1", "0.2"}, {"1", "3"}}, {{"3"}, {"0.5"}});
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"2/5"}, {"9/2"}}));

  // 10^-9998 is kept (9,999 digits); a hundredth of it has a denominator of 10,001 digits.
  TwoStep(Button5Click, {{"1E-4999"}}, {{"1E-4999"}});
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"1/1" + std::string(9998, '0')}}));
  Button12Click(ws);
  Button9Click(ws);
  ws.StringGrid1.SetCells(0, 0, "0.01");
  Button9Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"big"}}));
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{"0"}}));
}

TEST_F(ExactCommands, TransferMemoryAndFirstOperandKeepResultValues) {
  Square({{"1", "2"}, {"3", "4"}});
  Button3Click(ws);
  Button12Click(ws);  // transfer: the data grid now holds the inverse with its exact values
  EXPECT_EQ(ExactMatrix(ws.StringGrid1), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  Button14Click(ws);  // STO
  ws.StringGrid1.SetCells(0, 1, "1.5");
  EXPECT_EQ(ExactMatrix(ws.StringGrid1), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  ws.StringGrid1.SetCells(1, 1, "7");  // a typed text is its own value
  EXPECT_EQ(ExactMatrix(ws.StringGrid1), (Rows{{"-2", "1"}, {"3/2", "7"}}));
  Button8Click(ws);  // RCL
  EXPECT_EQ(ExactMatrix(ws.StringGrid1), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  Button6Click(ws);  // the first operand moves with its values
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  SetMatrix(ws.StringGrid1, {{"0.1", "0"}, {"0", "0"}});
  Button6Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"-19/10", "1"}, {"3/2", "-1/2"}}));
}

// A source reads what its command read with the separator in force when the command ran,
// whenever its values are first asked for.
TEST_F(ExactCommands, ValuesKeepTheSeparatorOfTheirCommand) {
  SetDecimalSeparator(',');
  Square({{"0,5", "0"}, {"0", "0,25"}});
  Button3Click(ws);
  TwoStep(Button6Click, {{"0,1", "2,5"}}, {{"0,2", "1"}});
  SetDecimalSeparator('.');
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"3/10", "7/2"}}));
  Button12Click(ws);  // the data grid's cells keep their command's values
  EXPECT_EQ(ExactMatrix(ws.StringGrid1), (Rows{{"3/10", "7/2"}}));
  SetDecimalSeparator(',');
  Square({{"0,5", "0"}, {"0", "0,25"}});
  Button3Click(ws);
  SetDecimalSeparator('.');
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"2", "0"}, {"0", "4"}}));
}

// A result without an exact value: the 80-bit inverse of a matrix whose exact determinant is
// 0, and what is made of it, have none, and nothing breaks on the way.
TEST_F(ExactCommands, ResultsOfValuesThatAreNotKnown) {
  Square({{"0.1", "0.3"}, {"0.7", "2.1"}});
  Button3Click(ws);
  EXPECT_NE(ws.Memo1.text, messages::kNoInverse);  // rounding left a determinant near 0
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"?", "?"}, {"?", "?"}}));
  Button12Click(ws);
  Button14Click(ws);  // STO: memory holds the inverse without values
  Button9Click(ws);   // the first operand of a product by a number
  Button8Click(ws);   // RCL: the number in (0, 0) has no exact value
  EXPECT_FALSE(CellExact(ws.StringGrid1, 0, 0).Known());
  Button9Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"?", "?"}, {"?", "?"}}));
  Button2Click(ws);
  EXPECT_EQ(ExactMatrix(ws.StringGrid2)[0][0], "?");
}

// A command stopped by a bad cell keeps the exact values of what it wrote, and only those.
TEST_F(ExactCommands, ASumStoppedAtABadCellKeepsTheValuesItWrote) {
  Square({{"0.1", "0.2"}, {"0.3", "0.4"}});
  Button6Click(ws);
  SetMatrix(ws.StringGrid1, {{"1", "abc"}, {"2", "3"}});
  EXPECT_THROW(Button6Click(ws), EConvertError);
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{"1.1", "0.2"}, {"2.3", "0.4"}}));
  EXPECT_EQ(ExactMatrix(ws.StringGrid2), (Rows{{"11/10", "1/5"}, {"23/10", "2/5"}}));
  EXPECT_TRUE(HasResultExact(ws.StringGrid2, 0, 1));
  EXPECT_FALSE(HasResultExact(ws.StringGrid2, 1, 0));  // the first operand's own text
}

// Values in a given state, for the rule that combines states.
class StatedSource final : public ExactSource {
 public:
  explicit StatedSource(Exact::State state) : ExactSource(0), state_(state) {}
  Exact Value(int, int) const override { return {state_, {}}; }
  bool SameAs(const ExactSource& other) const override { return &other == this; }

 private:
  Exact::State state_;
};

// Every command follows one rule: a value made from one too large is too large, whatever else
// it is made from, and in whatever order the cells come.
TEST(ExactValues, OneRuleCombinesStates) {
  const auto unknown = std::make_shared<StatedSource>(Exact::State::kUnknown);
  const auto too_large = std::make_shared<StatedSource>(Exact::State::kTooLarge);
  for (const bool too_large_first : {false, true}) {
    SCOPED_TRACE(too_large_first ? "too large first" : "unknown first");
    CellGrid grid(2, 2);
    for (int c = 0; c < 2; ++c) grid.SetCells(c, 0, "1");
    grid.LinkExact(too_large_first ? 1 : 0, 0, 1, {{0, 1, unknown, 0}});
    grid.LinkExact(too_large_first ? 0 : 1, 0, 1, {{0, 1, too_large, 0}});
    CellGrid ones(1, 2);
    ones.SetCells(0, 0, "1");
    ones.SetCells(0, 1, "1");
    // Row 0 of the first factor times the column of ones.
    const auto product = ProductExact(CopyColumns(grid, 2), CopyColumns(ones, 1), 2);
    EXPECT_EQ(product->Value(0, 0).state, Exact::State::kTooLarge);
  }
}

// The inverse of a random integer matrix, transferred and multiplied by the matrix, is exactly
// the identity, whatever its 80-bit texts say.
TEST_F(ExactCommands, InverseTransferProductIsTheIdentity) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 30; ++trial) {
    const int n = 2 + trial % 3;
    Rows a(n, std::vector<std::string>(n));
    for (auto& row : a)
      for (auto& cell : row) cell = std::to_string(static_cast<int>(random() % 19) - 9);
    Square(a);
    Button3Click(ws);
    if (ws.Memo1.text == messages::kNoInverse) continue;
    Button12Click(ws);
    Button5Click(ws);
    SetMatrix(ws.StringGrid1, a);
    Button5Click(ws);
    Rows identity(n, std::vector<std::string>(n, "0"));
    for (int i = 0; i < n; ++i) identity[i][i] = "1";
    ASSERT_EQ(ExactMatrix(ws.StringGrid2), identity) << trial;
  }
}

TEST_F(ExactCommands, AStoppedCommandKeepsTheValuesOfWhatItWrote) {
  Square({{"1", "2"}, {"abc", "4"}});
  // Minors, column by column: (0, 0) reads (1, 1), (0, 1) reads (1, 0), (1, 0) the bad cell.
  EXPECT_THROW(Button4Click(ws), EConvertError);
  EXPECT_EQ(ExactText(CellExact(ws.StringGrid2, 0, 0).value), "4");
  EXPECT_EQ(ExactText(CellExact(ws.StringGrid2, 0, 1).value), "2");
  EXPECT_TRUE(HasResultExact(ws.StringGrid2, 0, 1));
  EXPECT_FALSE(HasResultExact(ws.StringGrid2, 1, 0));
}

// The same random steps with exact values on and off leave the same texts, shapes, status
// lines and errors.
TEST(ExactValues, ChangeNoTextNorError) {
  const std::vector<void (*)(Workspace&)> handlers = {
      Button1Click,  Button2Click,  Button3Click,  Button4Click, Button5Click,
      Button6Click,  Button7Click,  Button8Click,  Button9Click, Button10Click,
      Button11Click, Button12Click, Button13Click, Button14Click};
  const std::vector<std::string> texts = {"0", "1", "-2", "0.5", "1E4000", "1E-4999", "abc",
                                          "",  "7", "1e", "-.",  "3.25",   "1E4932",  "9"};
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Workspace on, off;
    off.exact_values = false;
    for (Workspace* ws : {&on, &off}) {
      ws->time_of_day_ms = [] { return 1234L; };
      FormCreate(*ws);
    }
    std::mt19937 random(seed);
    for (int step = 0; step < 40; ++step) {
      const unsigned kind = random() % 10;
      const unsigned pick = random();
      std::string errors[2];
      int i = 0;
      for (Workspace* ws : {&on, &off}) {
        try {
          if (kind < 5) {
            handlers[pick % handlers.size()](*ws);
          } else if (kind < 9) {
            ws->StringGrid1.SetCells(pick % 5, (pick / 5) % 5, texts[(pick / 25) % texts.size()]);
          } else {
            (pick % 2 ? ws->SpinEdit1 : ws->SpinEdit2).SetText(std::to_string(1 + pick / 2 % 4));
          }
        } catch (const Exception& e) {
          errors[i] = e.Message();
        }
        ++i;
      }
      ASSERT_EQ(errors[0], errors[1]) << seed << " " << step;
      ASSERT_EQ(on.Memo1.text, off.Memo1.text) << seed << " " << step;
      ASSERT_EQ(on.PendingOperation, off.PendingOperation);
      for (auto grid : {&Workspace::StringGrid1, &Workspace::StringGrid2, &Workspace::StringGrid3})
        ASSERT_EQ(testing::Matrix(on.*grid), testing::Matrix(off.*grid)) << seed << " " << step;
    }
  }
}

// Undo puts back the exact values of the state before a step, and redo those after it.
TEST(ExactValues, UndoAndRedoPutThemBack) {
  const std::vector<void (*)(Workspace&)> handlers = {
      Button3Click, Button4Click,  Button5Click,  Button6Click,  Button7Click,  Button8Click,
      Button9Click, Button10Click, Button12Click, Button13Click, Button14Click, Button2Click};
  const std::vector<std::string> texts = {"0", "1", "-2", "0.5", "3", "0.25", "7"};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Workspace ws;
    ws.time_of_day_ms = [] { return 99L; };
    FormCreate(ws);
    History history(ws);
    std::mt19937 random(seed);
    auto state = [&] {
      std::vector<Rows> grids = {ExactMatrix(ws.StringGrid1), ExactMatrix(ws.StringGrid2)};
      return grids;
    };
    for (int step = 0; step < 30; ++step) {
      const auto before = state();
      const std::size_t steps = history.Steps();
      history.BeginStep();
      const unsigned pick = random();
      try {
        if (pick % 3 == 0)
          ws.StringGrid1.SetCells(pick / 3 % 3, pick / 9 % 3, texts[pick / 27 % texts.size()]);
        else
          handlers[pick / 3 % handlers.size()](ws);
      } catch (const Exception&) {
      }
      history.EndStep();
      const auto after = state();
      if (history.Steps() == steps) continue;  // a step that changed nothing is not kept
      ASSERT_TRUE(history.Undo());
      ASSERT_EQ(state(), before) << seed << " " << step;
      ASSERT_TRUE(history.Redo());
      ASSERT_EQ(state(), after) << seed << " " << step;
    }
  }
}

}  // namespace
}  // namespace linearium
