/*
 * Tests the commands that work on one square matrix: determinant, minors, cofactors, inverse and
 * transpose. A case writes texts into StringGrid1, marks StringGrid2 with "old", calls a click
 * handler and compares the result grid with the expected texts, often with the status line and
 * beeps too. Tables cover worked values, refusals and thrown errors, and a random test checks the
 * handlers against integer arithmetic. The last test stands outside the fixture and checks that an
 * exception names the cell or editor whose text caused it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "test_support.h"

namespace linearium {
namespace {

using testing::ExpectThrowMessage;
using testing::Matrix;
using testing::Rows;
using testing::SetMatrix;

using Handler = void (*)(Workspace&);

// Each test gets a fresh workspace, but the table cases inside one test share it, so status text
// and PendingOperation carry over from case to case. Data resets neither, and a case that depends
// on them must set them itself.
class Square : public testing::StartedWorkspace {
 protected:
  // The data matrix given row by row; the result grid is filled with "old" over 5 x 5 so that
  // what a command writes or leaves is visible.
  void Data(const Rows& rows) {
    SetMatrix(ws.StringGrid1, rows);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 5; ++r) ws.StringGrid2.SetCells(c, r, "old");
  }
  // Reads the top-left n x n block whatever extent the result grid has. Cells takes the column
  // first, rows[r][c] the row first.
  Rows Result(int n) {
    Rows rows(n, std::vector<std::string>(n));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) rows[r][c] = ws.StringGrid2.Cells(c, r);
    return rows;
  }
};

// The determinant is 30: column 1 holds one non-zero entry, the 1 in row 2, and dropping that row
// and column leaves a minor of -30, taken with a minus sign.
const Rows kOrder4 = {
    {"1", "0", "2", "-1"}, {"3", "0", "0", "5"}, {"2", "1", "4", "-3"}, {"1", "0", "5", "0"}};

TEST_F(Square, DeterminantWritesTopLeftAndClearsTheBlock) {
  struct Case {
    const char* name;
    Rows data;
    const char* det;
  };
  const std::vector<Case> cases = {
      {"order2", {{"1", "2"}, {"3", "4"}}, "-2"},
      {"order3", {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}}, "-3"},
      {"order4", kOrder4, "30"},
      {"all_blank", {{"", "", ""}, {"", "", ""}, {"", "", ""}}, "0"},
      {"fractions", {{"0.5", "0.25"}, {"2", "3"}}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed before each case: all_blank leaves its own message behind, and fractions, which
    // follows it and has no blanks, expects "before".
    ws.ShowStatus("before");
    Data(c.data);
    Button2Click(ws);
    const int n = static_cast<int>(c.data.size());
    Rows expected(n, std::vector<std::string>(n));
    expected[0][0] = c.det;
    EXPECT_EQ(Result(n), expected);
    EXPECT_EQ(ws.StringGrid2.Cells(n, 0), "old");
    EXPECT_EQ(ws.StringGrid2.Cells(0, n), "old");
    EXPECT_EQ(ws.Memo1.text,
              std::string(c.name) == "all_blank" ? messages::kBlanksFilled : "before");
  }
  EXPECT_EQ(beeps, 0);
}

// Cell (c, r) receives the minor left by dropping column c and row r. For {{1, 2}, {3, 4}},
// dropping column 1 and row 0 leaves 3; its cofactor is -3 because c + r is odd. The diagonal
// matrix gives the same texts for both handlers, since a negated zero must be written as 0 and not
// -0.
TEST_F(Square, MinorsAndCofactors) {
  struct Case {
    const char* name;
    Handler handler;
    Rows data;
    Rows result;
  };
  const std::vector<Case> cases = {
      {"minors2", Button4Click, {{"1", "2"}, {"3", "4"}}, {{"4", "3"}, {"2", "1"}}},
      {"cofactors2", Button11Click, {{"1", "2"}, {"3", "4"}}, {{"4", "-3"}, {"-2", "1"}}},
      {"minors3",
       Button4Click,
       {{"2", "0", "0"}, {"0", "4", "0"}, {"0", "0", "8"}},
       {{"32", "0", "0"}, {"0", "16", "0"}, {"0", "0", "8"}}},
      {"cofactors3_negated_zeros",
       Button11Click,
       {{"2", "0", "0"}, {"0", "4", "0"}, {"0", "0", "8"}},
       {{"32", "0", "0"}, {"0", "16", "0"}, {"0", "0", "8"}}},
      {"minors4",
       Button4Click,
       kOrder4,
       {{"25", "75", "-5", "15"},
        {"-5", "3", "1", "3"},
        {"0", "-30", "0", "0"},
        {"10", "6", "-8", "6"}}},
      {"cofactors4",
       Button11Click,
       kOrder4,
       {{"25", "-75", "-5", "-15"},
        {"5", "3", "-1", "3"},
        {"0", "30", "0", "0"},
        {"-10", "6", "8", "6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(c.data);
    c.handler(ws);
    const int n = static_cast<int>(c.data.size());
    EXPECT_EQ(Result(n), c.result);
    EXPECT_EQ(ws.StringGrid2.Cells(n, n), "old");  // not cleared outside the n x n block
  }
}

// The order-4 case shows the transposition. Its only off-diagonal entry is the 2 at row 0, column
// 1; the determinant is 8 and the cofactor of row 1, column 0 is -16, so -2 must appear at row 0,
// column 1.
TEST_F(Square, Inverse) {
  struct Case {
    const char* name;
    Rows data;
    Rows result;
  };
  const std::vector<Case> cases = {
      {"order2", {{"1", "2"}, {"3", "4"}}, {{"-2", "1"}, {"1.5", "-0.5"}}},
      {"order3_diagonal",
       {{"2", "0", "0"}, {"0", "4", "0"}, {"0", "0", "8"}},
       {{"0.5", "0", "0"}, {"0", "0.25", "0"}, {"0", "0", "0.125"}}},
      {"order4_transposed_cofactors",
       {{"1", "2", "0", "0"}, {"0", "1", "0", "0"}, {"0", "0", "2", "0"}, {"0", "0", "0", "4"}},
       {{"1", "-2", "0", "0"},
        {"0", "1", "0", "0"},
        {"0", "0", "0.5", "0"},
        {"0", "0", "0", "0.25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(c.data);
    Button3Click(ws);
    EXPECT_EQ(Result(static_cast<int>(c.data.size())), c.result);
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(Square, Transpose) {
  Data({{"1", "2"}, {"3", "4"}});
  Button10Click(ws);
  EXPECT_EQ(Result(2), (Rows{{"1", "3"}, {"2", "4"}}));

  // Texts move unconverted: 1.50 keeps its last zero, and x raises no error. The empty cell is
  // filled with 0 before the move, but a single space does not count as blank.
  Data({{"1.50", "x", "abc"}, {"", "5", " "}, {"7", "8", "9"}});
  Button10Click(ws);
  EXPECT_EQ(Result(3), (Rows{{"1.50", "0", "7"}, {"x", "5", "8"}, {"abc", " ", "9"}}));
  EXPECT_EQ(ws.Memo1.text, messages::kBlanksFilled);

  Data({{"only"}});
  Button10Click(ws);
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "only");
  EXPECT_EQ(ws.StringGrid2.Cells(1, 0), "old");

  // Orders 1 and 6 both work here, although the other commands refuse order 1 as too small and
  // order 5 as too large. Each text names its own position, for example 25 for row 2, column 5.
  Rows six(6, std::vector<std::string>(6));
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) six[r][c] = std::to_string(10 * r + c);
  Data(six);
  Button10Click(ws);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(ws.StringGrid2.Cells(c, r), six[c][r]);
  EXPECT_EQ(beeps, 0);
}

// Each refusal: its message, one beep, the result grid untouched, and whether blanks were
// filled first.
TEST_F(Square, RefusalsInTheirOrder) {
  struct Case {
    const char* name;
    Handler handler;
    const char* pending;
    Rows data;
    const char* message;
    bool blanks_filled;
  };
  const Rows order5(5, std::vector<std::string>(5, ""));
  const Rows three_by_two = {{"", "1", "2"}, {"3", "4", "5"}};
  // Not square and beyond every order limit: the shape is refused first.
  const Rows five_by_three(3, std::vector<std::string>(5, ""));
  // The rows pin the order of the checks. Transpose fills blanks before it refuses a pending
  // operation; the other four refuse first and leave the blanks. Shape is tested next, then order,
  // and for the inverse a zero determinant last. In minors_order1 the text bad is not converted,
  // because the order is refused first.
  const std::vector<Case> cases = {
      {"det_busy", Button2Click, "+", {{"", "1"}, {"2", "3"}}, messages::kBusy, false},
      {"minors_busy", Button4Click, "*", {{"", "1"}, {"2", "3"}}, messages::kBusy, false},
      {"cofactors_busy", Button11Click, "x", {{"", "1"}, {"2", "3"}}, messages::kBusy, false},
      {"inverse_busy", Button3Click, "-", {{"", "1"}, {"2", "3"}}, messages::kBusy, false},
      {"transpose_busy", Button10Click, "+", {{"", "1"}, {"2", "3"}}, messages::kBusy, true},
      {"det_not_square", Button2Click, "", three_by_two, messages::kNotSquare, true},
      {"minors_not_square", Button4Click, "", three_by_two, messages::kNotSquare, true},
      {"inverse_not_square", Button3Click, "", three_by_two, messages::kNotSquare, true},
      {"transpose_not_square", Button10Click, "", three_by_two, messages::kNotSquare, true},
      {"det_5x3_not_square_first", Button2Click, "", five_by_three, messages::kNotSquare, true},
      {"minors_5x3_not_square_first", Button4Click, "", five_by_three, messages::kNotSquare, true},
      {"inverse_5x3_not_square_first", Button3Click, "", five_by_three, messages::kNotSquare, true},
      {"det_order5", Button2Click, "", order5, messages::kDeterminantTooLarge, true},
      {"minors_order5", Button4Click, "", order5, messages::kMinorTooLarge, true},
      {"cofactors_order5", Button11Click, "", order5, messages::kMinorTooLarge, true},
      {"inverse_order5", Button3Click, "", order5, messages::kDeterminantTooLarge, true},
      {"det_order1", Button2Click, "", {{""}}, messages::kTooSmall, true},
      {"minors_order1", Button4Click, "", {{"bad"}}, messages::kTooSmall, false},
      {"inverse_order1", Button3Click, "", {{"5"}}, messages::kTooSmall, false},
      {"inverse_singular",
       Button3Click,
       "",
       {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}},
       messages::kNoInverse,
       false},
      {"inverse_singular_2",
       Button3Click,
       "",
       {{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "1"}},
       messages::kNoInverse,
       false},
      {"inverse_singular_blank",
       Button3Click,
       "",
       {{"", ""}, {"", ""}},
       messages::kNoInverse,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(c.data);
    ws.PendingOperation = c.pending;
    ws.Memo2.visible = true;
    const int beeps_before = beeps;
    c.handler(ws);
    EXPECT_EQ(ws.Memo1.text, c.message);
    EXPECT_EQ(beeps, beeps_before + 1);
    EXPECT_FALSE(ws.Memo2.visible);
    EXPECT_EQ(Result(5), Rows(5, std::vector<std::string>(5, "old")));
    EXPECT_EQ(ws.PendingOperation, c.pending);
    bool blank_left = false;
    for (int col = 0; col < ws.StringGrid1.ColCount(); ++col)
      for (int r = 0; r < ws.StringGrid1.RowCount(); ++r)
        blank_left |= ws.StringGrid1.Cells(col, r).empty();
    // Rows that expect no filling and have a text in the first cell, such as inverse_singular,
    // contain no blanks, so neither branch applies to them.
    if (c.blanks_filled) {
      EXPECT_FALSE(blank_left);
    } else if (c.data[0][0].empty()) {
      EXPECT_TRUE(blank_left);
    }
  }
}

// What was written before the error stays, which reveals the order: column by column, top to
// bottom. In the cofactor case column 0 is complete because its minors drop the bad cell's column,
// (1, 0) drops its row, and (1, 1) is the first to read it.
TEST_F(Square, BadCellEndsTheCommandWithWhatWasWrittenKept) {
  struct Case {
    const char* name;
    Handler handler;
    Rows data;
    std::string message;
    Rows result;  // the n x n block afterwards
  };
  const std::string bad = "'bad' is not a valid floating point value";
  const Rows bad_order4 = {
      {"bad", "0", "2", "-1"}, {"3", "0", "0", "5"}, {"2", "1", "4", "-3"}, {"1", "0", "5", "0"}};
  // Extended ends near 1.19E4932. In inverse_reciprocal_overflow the determinant is 1E-4940, and
  // its reciprocal fails before anything is written. In inverse_product_overflow the reciprocal is
  // 1E40: cell (0, 0) becomes 1E-4940 * 1E40 = 1E-4900, the zeros follow, and 1E4900 * 1E40 at (1,
  // 1) overflows.
  const std::vector<Case> cases = {
      {"det_nothing_written",
       Button2Click,
       {{"1", "2"}, {"3", "bad"}},
       bad,
       {{"old", "old"}, {"old", "old"}}},
      {"inverse_nothing_written",
       Button3Click,
       {{"1", "2"}, {"bad", "4"}},
       bad,
       {{"old", "old"}, {"old", "old"}}},
      {"minors2_three_written",
       Button4Click,
       {{"bad", "2"}, {"3", "4"}},
       bad,
       {{"4", "3"}, {"2", "old"}}},
      {"cofactors4_stops_at_cell_1_1",
       Button11Click,
       bad_order4,
       bad,
       {{"25", "-75", "old", "old"},
        {"5", "old", "old", "old"},
        {"0", "old", "old", "old"},
        {"-10", "old", "old", "old"}}},
      {"det_overflow",
       Button2Click,
       {{"1E4000", "1"}, {"1", "1E4000"}},
       "Floating point overflow",
       {{"old", "old"}, {"old", "old"}}},
      {"inverse_reciprocal_overflow",
       Button3Click,
       {{"1E-2470", "0"}, {"0", "1E-2470"}},
       "Floating point overflow",
       {{"old", "old"}, {"old", "old"}}},
      {"inverse_product_overflow",
       Button3Click,
       {{"1E4900", "0"}, {"0", "1E-4940"}},
       "Floating point overflow",
       {{"1E-4900", "0"}, {"0", "old"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data(c.data);
    ws.ShowStatus("kept");
    testing::ExpectThrowMessage<Exception>([&] { c.handler(ws); }, c.message);
    EXPECT_EQ(Result(static_cast<int>(c.data.size())), c.result);
    EXPECT_EQ(ws.Memo1.text, "kept");
  }
}

// Exact integer arithmetic on small integer matrices, row-major m[r][c].
using IntMatrix = std::vector<std::vector<std::int64_t>>;

// Expands along row 0 with alternating signs and calls itself on what is left. The matrix must be
// square and of order 1 or more. With entries up to 50 in size, an order-4 result stays within 24
// * 50^4 = 150,000,000.
std::int64_t ExactDeterminant(const IntMatrix& m) {
  const std::size_t n = m.size();
  if (n == 1) return m[0][0];
  std::int64_t det = 0;
  for (std::size_t c = 0; c < n; ++c) {
    IntMatrix sub;
    for (std::size_t r = 1; r < n; ++r) {
      std::vector<std::int64_t> row;
      for (std::size_t k = 0; k < n; ++k)
        if (k != c) row.push_back(m[r][k]);
      sub.push_back(row);
    }
    det += (c % 2 ? -1 : 1) * m[0][c] * ExactDeterminant(sub);
  }
  return det;
}

// Takes the column first, as Cells does, although m is indexed by row first. The order must be at
// least 2, or nothing is left to expand.
std::int64_t ExactMinor(const IntMatrix& m, std::size_t col, std::size_t row) {
  IntMatrix sub;
  for (std::size_t r = 0; r < m.size(); ++r) {
    if (r == row) continue;
    std::vector<std::int64_t> kept;
    for (std::size_t c = 0; c < m.size(); ++c)
      if (c != col) kept.push_back(m[r][c]);
    sub.push_back(kept);
  }
  return ExactDeterminant(sub);
}

TEST_F(Square, AgreesWithExactArithmeticOnRandomIntegerMatrices) {
  // The fixed seed makes a failing trial repeatable. Orders 2, 3 and 4 take turns, 200 trials
  // each.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> entry(-50, 50);
  for (int trial = 0; trial < 600; ++trial) {
    const int n = 2 + trial % 3;
    IntMatrix m(n, std::vector<std::int64_t>(n));
    Rows rows(n, std::vector<std::string>(n));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) rows[r][c] = std::to_string(m[r][c] = entry(random));
    SCOPED_TRACE(::testing::Message() << "trial " << trial);

    // Integer results this small are exact in extended precision.
    Data(rows);
    Button2Click(ws);
    const std::int64_t det = ExactDeterminant(m);
    ASSERT_EQ(ws.StringGrid2.Cells(0, 0), std::to_string(det));
    // The handlers run one after another on the same data grid, so the checks also depend on each
    // of them leaving StringGrid1 unchanged.
    Button4Click(ws);
    for (int c = 0; c < n; ++c)
      for (int r = 0; r < n; ++r)
        ASSERT_EQ(ws.StringGrid2.Cells(c, r), std::to_string(ExactMinor(m, c, r)));
    Button11Click(ws);
    for (int c = 0; c < n; ++c)
      for (int r = 0; r < n; ++r)
        ASSERT_EQ(ws.StringGrid2.Cells(c, r),
                  std::to_string(((c + r) % 2 ? -1 : 1) * ExactMinor(m, c, r)));

    Button3Click(ws);
    if (det == 0) {
      ASSERT_EQ(ws.Memo1.text, messages::kNoInverse);
      continue;
    }
    for (int c = 0; c < n; ++c) {
      for (int r = 0; r < n; ++r) {
        // The inverse element at (c, r) is the cofactor of (r, c) over det; the written text
        // has 15 significant digits.
        const long double exact =
            static_cast<long double>(((c + r) % 2 ? -1 : 1) * ExactMinor(m, r, c)) / det;
        const long double shown = StrToFloat(ws.StringGrid2.Cells(c, r));
        // Rounding to 15 digits moves a value by at most 5 parts in 10^15, so the bound leaves
        // some room for the arithmetic. For a zero element the bound is 0, and the shown value
        // must be exactly zero.
        ASSERT_LE(std::fabs(shown - exact), 1e-14L * std::fabs(exact)) << c << "," << r;
      }
    }
  }
}

}  // namespace
}  // namespace linearium

namespace linearium {
namespace {

// A conversion error names the cell (or editor) whose text stopped the command.
TEST(ErrorPlace, ConversionErrorsCarryTheirCell) {
  Workspace ws;
  FormCreate(ws);
  ws.beep = [] {};
  SetDecimalSeparator('.');
  // Returns the place by value, since the exception ends with its handler. When nothing is thrown,
  // it records a failure and returns a default place, so the test runs on.
  auto place_of = [&](const std::function<void()>& command) {
    try {
      command();
    } catch (const Exception& e) {
      return e.Place();
    }
    ADD_FAILURE() << "no error";
    return TextPlace{};
  };
  testing::SetMatrix(ws.StringGrid1, {{"1", "2"}, {"3", "bad"}});
  TextPlace place = place_of([&] { Button2Click(ws); });
  EXPECT_EQ(place.grid, &ws.StringGrid1);
  EXPECT_EQ(place.col, 1);
  EXPECT_EQ(place.row, 1);

  ws.SpinEdit1.SetText("2");  // an editor's bad text names the editor
  place = place_of([&] { ws.SpinEdit2.SetText("1.5"); });
  EXPECT_EQ(place.editor, &ws.SpinEdit2);
  EXPECT_EQ(place.grid, nullptr);

  ws.SpinEdit2.SetText("2");
  // Setting the pending text by hand makes the next Button5Click a second press, with no first
  // press needed to move a matrix into StringGrid2.
  ws.PendingOperation = "*";  // a product stops on the first factor's cell
  testing::SetMatrix(ws.StringGrid2, {{"1", "x"}, {"3", "4"}});
  testing::SetMatrix(ws.StringGrid1, {{"1", "2"}, {"3", "4"}});
  place = place_of([&] { Button5Click(ws); });
  EXPECT_EQ(place.grid, &ws.StringGrid2);
  EXPECT_EQ(place.col, 1);
  EXPECT_EQ(place.row, 0);

  testing::SetMatrix(ws.StringGrid1, {{"1", "1E5000"}, {"3", "4"}});
  ws.PendingOperation = "";  // an overflowing text is a text that is not a number
  place = place_of([&] { Button2Click(ws); });
  EXPECT_EQ(place.grid, &ws.StringGrid1);
  EXPECT_EQ(place.col, 1);
  EXPECT_EQ(place.row, 0);
}

}  // namespace
}  // namespace linearium
