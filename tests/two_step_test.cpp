/*
 * Tests the operations that take two presses: sum, difference, scaling and product. The first
 * press moves the data matrix from StringGrid1 to StringGrid2 and records a sign in
 * PendingOperation; the second combines the two grids, leaves the result in StringGrid2 and clears
 * the sign. Fixture tests follow this sequence through refusals, bad texts, overflow and changes
 * of shape. Two further tests compare the fast product with plain loops, first through the grids,
 * errors included, and then bit for bit on raw arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <typeinfo>

#include "calc/product_sums.h"
#include "test_support.h"

namespace linearium {
namespace {

using testing::Matrix;
using testing::Rows;
using testing::SetMatrix;

using Handler = void (*)(Workspace&);

// Size has to come before Type, because changing the editors resets the data grid. Type changes no
// extent and leaves the cells it is not given as they were, so Type({{"num"}}) replaces the
// top-left text alone.
class TwoStep : public testing::StartedWorkspace {
 protected:
  // Sets the editors (which resets), then types a matrix given row by row into the data grid.
  void Type(const Rows& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
        ws.StringGrid1.SetCells(c, r, rows[r][c]);
  }
  void Size(int rows, int cols) {
    ws.SpinEdit1.SetText(std::to_string(rows));
    ws.SpinEdit2.SetText(std::to_string(cols));
  }
  // Runs a press that must end with an error of this message.
  void PressFails(Handler press, const std::string& message) {
    testing::ExpectThrowMessage<Exception>([&] { press(ws); }, message);
  }
};

TEST_F(TwoStep, Transitions) {
  struct Case {
    const char* name;
    const char* before;
    Handler press;
    int data_cols;    // data grid 3 rows by this many columns
    int result_cols;  // the result grid's columns, which the product's shape check reads
    const char* status;
    bool beep;
    const char* after;
    bool moved;  // the data matrix went into the result grid
  };
  // The product's column limit lies between 100 and 101 and is tested before the pending sign:
  // product_101_while_sum reports the size, not that another operation is waiting. A refusal keeps
  // the sign, so the user can correct the data and press again. In product_mismatch the first
  // factor has 4 columns against 3 data rows.
  const std::vector<Case> cases = {
      {"sum_first", "", Button6Click, 3, 3, messages::kEnterSecondMatrix, false, "+", true},
      {"difference_first", "", Button7Click, 3, 3, messages::kEnterSecondMatrix, false, "-", true},
      {"scale_first", "", Button9Click, 3, 3, messages::kEnterNumber, false, "x", true},
      {"product_first", "", Button5Click, 3, 3, messages::kEnterSecondMatrix, false, "*", true},
      {"product_first_100", "", Button5Click, 100, 3, messages::kEnterSecondMatrix, false, "*",
       true},
      {"product_first_101", "", Button5Click, 101, 3, messages::kProductTooLarge, true, "", false},
      {"product_second_101", "*", Button5Click, 101, 3, messages::kProductTooLarge, true, "*",
       false},
      {"product_101_while_sum", "+", Button5Click, 101, 3, messages::kProductTooLarge, true, "+",
       false},
      {"sum_second", "+", Button6Click, 3, 3, messages::kDone, false, "", false},
      {"difference_second", "-", Button7Click, 3, 3, messages::kDone, false, "", false},
      {"scale_second", "x", Button9Click, 3, 3, messages::kDone, false, "", false},
      {"product_second", "*", Button5Click, 2, 3, messages::kDone, false, "", false},
      {"product_mismatch", "*", Button5Click, 3, 4, messages::kShapeMismatch, true, "*", false},
      {"difference_while_sum", "+", Button7Click, 3, 3, messages::kBusy, true, "+", false},
      {"product_while_sum", "+", Button5Click, 3, 3, messages::kBusy, true, "+", false},
      {"scale_while_product", "*", Button9Click, 3, 3, messages::kBusy, true, "*", false},
      {"sum_while_scale", "x", Button6Click, 3, 3, messages::kBusy, true, "x", false},
      {"product_while_difference", "-", Button5Click, 3, 3, messages::kBusy, true, "-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Size(3, c.data_cols);
    // Set after Size, since a size change can reshape the result grid as well.
    ws.StringGrid2.SetColCount(c.result_cols);
    for (int col = 0; col < 101; ++col)
      for (int r = 0; r < 3; ++r) ws.StringGrid2.SetCells(col, r, "1");
    ws.StringGrid1.SetCells(0, 0, "7");  // the rest blank
    ws.PendingOperation = c.before;
    const int beeps_before = beeps;
    c.press(ws);
    EXPECT_EQ(ws.Memo1.text, c.status);
    EXPECT_EQ(beeps - beeps_before, c.beep ? 1 : 0);
    EXPECT_EQ(ws.PendingOperation, c.after);
    if (c.moved) {
      EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "7");
      EXPECT_EQ(ws.StringGrid2.Cells(1, 2), "0");  // blanks were filled before the move
      EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "");
    } else if (c.beep) {
      EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "7");
      EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "0");  // blanks filled even when refused
      EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "1");
    }
  }
}

// The second matrix is subtracted from the first, so the top-left difference is 1 - 10 = -9. Both
// presses leave the data grid empty, and the cleared sign lets the second handler start in the
// same workspace.
TEST_F(TwoStep, SumAndDifference) {
  for (const auto& [press, expected] :
       std::vector<std::pair<Handler, Rows>>{{Button6Click, {{"11", "22"}, {"33", "44"}}},
                                             {Button7Click, {{"-9", "-18"}, {"-27", "-36"}}}}) {
    Size(2, 2);
    Type({{"1", "2"}, {"3", "4"}});
    press(ws);
    EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", ""}, {"", ""}}));
    Type({{"10", "20"}, {"30", "40"}});
    press(ws);
    EXPECT_EQ(Matrix(ws.StringGrid2), expected);
    EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", ""}, {"", ""}}));
    EXPECT_EQ(ws.Memo1.text, messages::kDone);
    EXPECT_EQ(ws.PendingOperation, "");
  }
}

TEST_F(TwoStep, BlankFirstOperandCountsAsZero) {
  for (const auto& [press, expected] :
       std::vector<std::pair<Handler, const char*>>{{Button6Click, "5"}, {Button7Click, "-5"}}) {
    Size(2, 2);
    press(ws);
    Type({{"5", "5"}, {"5", "5"}});
    press(ws);
    EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{expected, expected}, {expected, expected}}));
  }
}

// The sum runs down column 0 first, writing each result and emptying its data cell, so 11 and 33
// are in place when abc stops it at column 1, row 0. The sign is cleared and the status set to
// done before the loop, so another press would start a new operation, not resume this one.
TEST_F(TwoStep, SumStopsAtABadElement) {
  Size(2, 2);
  Type({{"1", "2"}, {"3", "4"}});
  Button6Click(ws);
  Type({{"10", "abc"}, {"30", "40"}});
  PressFails(Button6Click, "'abc' is not a valid floating point value");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"11", "2"}, {"33", "4"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", "abc"}, {"", "40"}}));
  EXPECT_EQ(ws.PendingOperation, "");
  EXPECT_EQ(ws.Memo1.text, messages::kDone);
}

TEST_F(TwoStep, BadTextsAndOverflowInSumNameTheFirstOperandFirst) {
  Size(1, 2);
  Type({{"first", "1E4932"}});
  Button7Click(ws);  // a bad text moves without complaint
  EXPECT_EQ(ws.Memo1.text, messages::kEnterSecondMatrix);
  Type({{"second", "-1E4932"}});
  PressFails(Button7Click, "'first' is not a valid floating point value");
  ws.StringGrid2.SetCells(0, 0, "1");
  // The failed press has already cleared the sign. Without putting it back, the next press would
  // count as a first press and move the data grid over the first operand.
  ws.PendingOperation = "-";
  PressFails(Button7Click, "'second' is not a valid floating point value");
  ws.StringGrid1.SetCells(0, 0, "1");
  ws.PendingOperation = "-";
  // The first column now gives 1 - 1 = 0 and is written. The second needs 1E4932 + 1E4932, which
  // is beyond the Extended range, so both of its texts stay.
  PressFails(Button7Click, "Floating point overflow");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"0", "1E4932"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", "-1E4932"}}));
}

// The third press finds no pending sign and acts as a first press: the emptied data grid is filled
// with zeros and moved over the sum, which is lost.
TEST_F(TwoStep, ThreePressesOfSumStartANewOperationOverTheResult) {
  Size(2, 2);
  Type({{"1", "2"}, {"3", "4"}});
  Button6Click(ws);
  Type({{"1", "1"}, {"1", "1"}});
  Button6Click(ws);
  Button6Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"0", "0"}, {"0", "0"}}));
  EXPECT_EQ(ws.Memo1.text, messages::kEnterSecondMatrix);
  EXPECT_EQ(ws.PendingOperation, "+");
}

// The column limit belongs to the product alone; a sum of 150 x 150 goes through.
TEST_F(TwoStep, LargeSumIsAccepted) {
  Size(150, 150);
  Button6Click(ws);
  ws.StringGrid1.SetCells(149, 149, "2");
  Button6Click(ws);
  EXPECT_EQ(ws.StringGrid2.Cells(149, 149), "2");
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "0");
}

TEST_F(TwoStep, ProductOfSquareFactors) {
  Size(2, 2);
  Type({{"1", "2"}, {"3", "4"}});
  Button5Click(ws);
  Type({{"5", "6"}, {"7", "8"}});
  Button5Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"19", "22"}, {"43", "50"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", ""}, {"", ""}}));
  EXPECT_EQ(ws.PendingOperation, "");
}

// A 2 x 3 matrix times a 3 x 2 matrix gives 2 x 2, and both grids take that extent. The top-left
// element is 1*1 + 2*0 + 3*1 = 4. Cells that fall outside the new extent are not erased, so they
// would show again if a grid grew.
TEST_F(TwoStep, ProductReshapesBothGridsAndLeavesTextsOutside) {
  Size(2, 3);
  Type({{"1", "2", "3"}, {"4", "5", "6"}});
  Button5Click(ws);
  Size(3, 2);  // partial reset: only the data grid follows
  EXPECT_EQ(ws.StringGrid2.ColCount(), 3);
  EXPECT_EQ(ws.StringGrid2.RowCount(), 2);
  Type({{"1", "0"}, {"0", "1"}, {"1", "1"}});
  Button5Click(ws);
  for (const CellGrid* grid : {&ws.StringGrid1, &ws.StringGrid2}) {
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 2);
  }
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"4", "5"}, {"10", "11"}}));
  EXPECT_EQ(ws.StringGrid2.Cells(2, 0), "3");  // column 2 of the first factor
  EXPECT_EQ(ws.StringGrid2.Cells(2, 1), "6");
  EXPECT_EQ(ws.StringGrid1.Cells(0, 2), "1");  // row 2 of the second factor
  EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "1");
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");  // the editors are not touched
  EXPECT_EQ(ws.SpinEdit2.Text(), "2");
}

TEST_F(TwoStep, RowTimesColumnGivesOneCell) {
  Size(1, 3);
  Type({{"1", "2", "3"}});
  Button5Click(ws);
  Size(3, 1);
  Type({{"4"}, {"5"}, {"6"}});
  Button5Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"32"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{""}}));
}

// The refused press keeps both the first factor and the sign, so resizing the data grid to 3 x 1
// is enough to go on: 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15.
TEST_F(TwoStep, ShapeMismatchThenRetryAfterResizingTheDataGrid) {
  Size(2, 3);
  Type({{"1", "2", "3"}, {"4", "5", "6"}});
  Button5Click(ws);
  Type({{"1", "1", "1"}, {"1", "1", "1"}});
  Button5Click(ws);
  EXPECT_EQ(ws.Memo1.text, messages::kShapeMismatch);
  EXPECT_EQ(ws.PendingOperation, "*");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"1", "2", "3"}, {"4", "5", "6"}}));
  ws.SpinEdit1.SetText("3");
  ws.SpinEdit2.SetText("1");
  Type({{"1"}, {"1"}, {"1"}});
  Button5Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"6"}, {"15"}}));
}

// The first row of the product could be computed, yet none of it appears: results go to the grids
// only after the whole product has succeeded. The blank in the second factor has become 0 all the
// same, since filling comes before the arithmetic.
TEST_F(TwoStep, BadProductLeavesBothFactorsAndExtents) {
  Size(2, 3);
  Type({{"1", "2", "3"}, {"4", "5", "x"}});
  Button5Click(ws);
  Size(3, 2);
  Type({{"1", ""}, {"0", "1"}, {"1", "1"}});
  PressFails(Button5Click, "'x' is not a valid floating point value");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"1", "2", "3"}, {"4", "5", "x"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"1", "0"}, {"0", "1"}, {"1", "1"}}));
  EXPECT_EQ(ws.PendingOperation, "");
  EXPECT_EQ(ws.Memo1.text, messages::kDone);
}

// Unlike a sum, the second press of a scaling does not empty the data grid. The number and the
// filled zeros stay there, and abc is ignored because it is not in the top-left cell.
TEST_F(TwoStep, ScaleByTheTopLeftNumber) {
  Size(2, 2);
  Type({{"1", "2"}, {"3", "4"}});
  Button9Click(ws);
  Type({{"2", ""}, {"abc", ""}});  // only the top-left cell is read
  Button9Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"2", "4"}, {"6", "8"}}));
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"2", "0"}, {"abc", "0"}}));
  EXPECT_EQ(ws.Memo1.text, messages::kDone);
  // A new press moves the number and zeros over the scaled matrix.
  Button9Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"2", "0"}, {"abc", "0"}}));
  EXPECT_EQ(ws.Memo1.text, messages::kEnterNumber);
  EXPECT_EQ(ws.PendingOperation, "x");
}

TEST_F(TwoStep, ScaleByABlankNumberGivesZeros) {
  Size(1, 2);
  Type({{"3", "4"}});
  Button9Click(ws);
  Button9Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"0", "0"}}));
}

// Scaling also writes column by column and keeps what it has written. With 1E1000 the first cell
// is done before bad stops the second press; later three cells succeed and 1E4000 * 1E1000
// overflows. When both texts are bad, the last check shows that the matrix cell is converted
// before the number.
TEST_F(TwoStep, ScaleFailures) {
  Size(2, 2);
  Type({{"1", "2"}, {"bad", "1E4000"}});
  Button9Click(ws);
  Type({{"num"}});
  PressFails(Button9Click, "'num' is not a valid floating point value");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"1", "2"}, {"bad", "1E4000"}}));

  ws.PendingOperation = "x";
  ws.StringGrid1.SetCells(0, 0, "1E1000");
  PressFails(Button9Click, "'bad' is not a valid floating point value");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"1E1000", "2"}, {"bad", "1E4000"}}));

  ws.PendingOperation = "x";
  ws.StringGrid2.SetCells(0, 0, "1");
  ws.StringGrid2.SetCells(0, 1, "3");
  PressFails(Button9Click, "Floating point overflow");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"1E1000", "2E1000"}, {"3E1000", "1E4000"}}));
  EXPECT_EQ(ws.PendingOperation, "");

  ws.StringGrid2.SetCells(0, 0, "bad first");
  ws.PendingOperation = "x";
  ws.StringGrid1.SetCells(0, 0, "bad number");
  PressFails(Button9Click, "'bad first' is not a valid floating point value");
}

// Button14Click keeps a copy of the data matrix that outlives the first press, which empties the
// grid. Button8Click brings it back without disturbing the pending sum, so the matrix is added to
// itself.
TEST_F(TwoStep, RecallSuppliesTheSecondOperand) {
  Size(2, 2);
  Type({{"1", "1"}, {"1", "1"}});
  Button14Click(ws);
  Button6Click(ws);
  Button8Click(ws);
  EXPECT_EQ(ws.PendingOperation, "+");
  Button6Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"2", "2"}, {"2", "2"}}));
}

// The product as read term by term: each term converts its two cells anew and every
// operation is checked. The fast computation must match it in everything observable.
void LiteralProduct(Workspace& ws) {
  CellGrid& first = ws.StringGrid2;
  CellGrid& second = ws.StringGrid1;
  // Indexed column first, like the grids. Results wait here until all are known, so an error
  // leaves both grids untouched. The result may have at most 101 rows and 101 columns.
  static Extended buffer[101][101];
  Extended accumulator = 0;
  for (int i = 0; i < first.RowCount(); ++i)
    for (int j = 0; j < second.ColCount(); ++j) {
      // The order decides which error is reported: for each k the first factor's cell is converted
      // before the second's, then the product and the sum are checked. The second factor needs as
      // many rows as the first has columns, which the caller must ensure.
      for (int k = 0; k < first.ColCount(); ++k) {
        const Extended a = StrToFloat(first.Cells(k, i));
        const Extended b = StrToFloat(second.Cells(j, k));
        accumulator = Add(accumulator, Mul(a, b));
      }
      buffer[j][i] = accumulator;
      accumulator = 0;
    }
  first.SetColCount(second.ColCount());
  second.SetRowCount(first.RowCount());
  for (int c = 0; c < first.ColCount(); ++c)
    for (int r = 0; r < first.RowCount(); ++r) {
      first.SetCells(c, r, FloatToStr(buffer[c][r]));
      second.SetCells(c, r, "");
    }
}

// Turns everything observable into one string: the exception's dynamic type and message or "ok",
// both extents, and an 8 x 8 block of each grid. Matrices in the test reach 6 x 6 at most, so the
// block also covers texts outside the extents.
std::string Outcome(Workspace& ws, void (*compute)(Workspace&)) {
  std::string outcome;
  try {
    compute(ws);
    outcome = "ok";
  } catch (const Exception& e) {
    outcome = std::string(typeid(e).name()) + ": " + e.Message();
  }
  outcome += " | " + std::to_string(ws.StringGrid1.ColCount()) + "x" +
             std::to_string(ws.StringGrid1.RowCount()) + " " +
             std::to_string(ws.StringGrid2.ColCount()) + "x" +
             std::to_string(ws.StringGrid2.RowCount());
  for (const CellGrid* grid : {&ws.StringGrid1, &ws.StringGrid2})
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r) (outcome += " ") += grid->Cells(c, r);
  return outcome;
}

TEST(FastProduct, MatchesTheLiteralReading) {
  std::mt19937 random(12345);
  // The large values overflow in different steps: 1E2500 times itself already fails as a product,
  // while 1E4932 can pass the multiplication by 1 and fail in the sum.
  const std::vector<std::string> specials = {"bad",    "x1",      "",        "1E2500", "-1E2500",
                                             "1E4932", "-1E4932", "1E-4000", "-0"};
  auto text = [&](int bad_per_mille) {
    const int roll = static_cast<int>(random() % 1000);
    if (roll < bad_per_mille) return specials[random() % specials.size()];
    return std::to_string(static_cast<int>(random() % 201) - 100) + "." +
           std::to_string(random() % 1000);
  };
  int errors = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int m = 1 + random() % 6, n = 1 + random() % 6, p = 1 + random() % 6;
    // Gives 0, 40 or 80 special texts per thousand, so some trials compare plain results and
    // others compare errors.
    const int bad_per_mille = static_cast<int>(random() % 3) * 40;
    Workspace fast, literal;
    for (Workspace* ws : {&fast, &literal}) FormCreate(*ws);
    for (int i = 0; i < m; ++i)
      for (int k = 0; k < n; ++k) {
        const std::string t = text(bad_per_mille);
        fast.StringGrid2.SetCells(k, i, t);
        literal.StringGrid2.SetCells(k, i, t);
      }
    for (int k = 0; k < n; ++k)
      for (int j = 0; j < p; ++j) {
        const std::string t = text(bad_per_mille);
        fast.StringGrid1.SetCells(j, k, t);
        literal.StringGrid1.SetCells(j, k, t);
      }
    // The extents are set by hand because the product is called directly, without the button's
    // checks. The inner dimension n has to match in both grids.
    for (Workspace* ws : {&fast, &literal}) {
      ws->StringGrid2.SetColCount(n);
      ws->StringGrid2.SetRowCount(m);
      ws->StringGrid1.SetColCount(p);
      ws->StringGrid1.SetRowCount(n);
    }
    const std::string expected = Outcome(literal, LiteralProduct);
    ASSERT_EQ(Outcome(fast, MultiplyIntoResult), expected) << "trial " << trial;
    // Counts the trials whose outcome does not begin with "ok".
    errors += expected.rfind("ok", 0) != 0;
  }
  EXPECT_GT(errors, 300);  // the sprinkled texts really do produce errors
}

}  // namespace
}  // namespace linearium

namespace linearium {
namespace {

// The blocked sums are bit for bit the sums made one element at a time in k order, for every
// shape the blocks can leave a remainder in; values with full 64-bit significands, so any
// change in the order of rounding would show.
TEST(FastProduct, BlockedSumsAreTheOneAtATimeSumsBitForBit) {
  std::mt19937_64 random(77);
  std::uniform_real_distribution<double> part(-1, 1);
  for (int trial = 0; trial < 400; ++trial) {
    const int m = 1 + static_cast<int>(random() % 7), n = 1 + static_cast<int>(random() % 9),
              p = 1 + static_cast<int>(random() % 7);
    // The layouts differ: a holds rows one after another, b holds each column's n values together,
    // and out is filled column by column, so element (i, j) is at out[j * m + i].
    std::vector<Extended> a(m * n), b(n * p), out(m * p);
    // A double carries 53 significant bits. Adding a second, much smaller random part fills the
    // lower bits of the 64-bit significand, so that sums really round.
    for (Extended& x : a) x = static_cast<Extended>(part(random)) * 1e3L + part(random) * 1e-12L;
    for (Extended& x : b) x = static_cast<Extended>(part(random)) * 1e3L + part(random) * 1e-12L;
    SumProducts(a.data(), b.data(), m, n, p, out.data());
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < p; ++j) {
        Extended sum = 0;
        for (int k = 0; k < n; ++k) sum += a[i * n + k] * b[j * n + k];
        // An 80-bit value fills 10 bytes, and the rest of a long double is padding that may
        // differ. Comparing bytes also tells 0 from -0, which == would not.
        ASSERT_EQ(std::memcmp(&sum, &out[j * m + i], 10), 0) << m << "x" << n << "x" << p;
      }
  }
}

}  // namespace
}  // namespace linearium
