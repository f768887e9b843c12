// What typed and pasted texts are stored as: fractions as numbers with their exact values, the
// other decimal separator as the current one, everything else as typed; and the paste that
// grows the data grid to fit.
#include "exact/typed_input.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/clipboard.h"
#include "exact/exact_source.h"
#include "history/history.h"
#include "test_support.h"

namespace linearium {
namespace {

TEST(TypedInput, FractionsAndTheOtherSeparator) {
  const std::string huge = "1" + std::string(40, '0');
  const struct {
    char separator;
    std::string typed;
    std::string text;
    const char* exact;  // nullptr: no fraction kept
  } cases[] = {
      {',', "1/3", "0,333333333333333", "1/3"},
      {'.', "1/3", "0.333333333333333", "1/3"},
      {',', " -2/4 ", "-0,5", "-1/2"},
      {',', "+6/3", "2", "2"},
      {',', "1/-3", "-0,333333333333333", "-1/3"},
      {',', "-1/-3", "0,333333333333333", "1/3"},
      {',', huge + "/3", "3,33333333333333E39", nullptr},  // its fraction checked below
      {',', "1/0", "1/0", nullptr},
      {',', "1/ 0", "1/ 0", nullptr},
      {',', "1.5/2", "1.5/2", nullptr},
      {',', "1/2/3", "1/2/3", nullptr},
      {',', "/3", "/3", nullptr},
      {',', "- 1/3", "- 1/3", nullptr},
      {',', "0.5", "0,5", nullptr},
      {',', "1.5E3", "1,5E3", nullptr},
      {'.', "-1,25", "-1.25", nullptr},
      {',', "1,5", "1,5", nullptr},      // already the current separator
      {',', " 0.5 ", " 0,5 ", nullptr},  // spaces as typed
      {',', "1.2.3", "1.2.3", nullptr},  // not a number either way
      {',', "abc", "abc", nullptr},
      {',', "1" + std::string(5000, '0') + "/1", "1" + std::string(5000, '0') + "/1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    SetDecimalSeparator(c.separator);
    const TypedCell cell = TypedText(c.typed);
    EXPECT_EQ(cell.text, c.text);
    if (c.exact != nullptr) {
      ASSERT_TRUE(cell.fraction);
      EXPECT_EQ(ExactText(cell.exact), c.exact);
    }
  }
  SetDecimalSeparator(',');
  const TypedCell big = TypedText(huge + "/3");
  ASSERT_TRUE(big.fraction);  // past 64 bits: rounded through MPFR
  EXPECT_EQ(big.exact, mpq_class(mpz_class(huge), 3));
  SetDecimalSeparator('.');
}

struct TypedCells : testing::StartedWorkspace {};

// A typed fraction's exact value is its own, beside a text that rounds it; undo takes both.
TEST_F(TypedCells, AFractionKeepsItsExactValue) {
  History history(ws);
  history.BeginStep();
  TypeCell(ws.StringGrid1, 1, 2, "2/6");
  history.EndStep();
  EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "0.333333333333333");
  EXPECT_EQ(CellExact(ws.StringGrid1, 1, 2).value, mpq_class(1, 3));
  // Retyped as a decimal: the text's own value again.
  TypeCell(ws.StringGrid1, 1, 2, "0.5");
  EXPECT_EQ(CellExact(ws.StringGrid1, 1, 2).value, mpq_class(1, 2));
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "");
}

// Ctrl+V at the first cell of a larger block sets the editors to its shape and pastes it whole
// (one step); elsewhere it is clipped; a block that fits changes no editor.
TEST_F(TypedCells, APasteAtTheFirstCellGrowsTheGridToFit) {
  History history(ws);
  history.BeginStep();
  EXPECT_EQ(PasteIntoData(ws, 0, 0, "1\t2\t3\t4\n5\t6\t7\t8\n1/2\t0\t0\t0\n9\t9\t9\t9\n9\n"), 17);
  history.EndStep();
  EXPECT_EQ(ws.SpinEdit1.Text(), "5");
  EXPECT_EQ(ws.SpinEdit2.Text(), "4");
  EXPECT_EQ(ws.StringGrid1.Cells(3, 3), "9");
  EXPECT_EQ(ws.StringGrid1.Cells(0, 2), "0.5");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");
  EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "");

  EXPECT_EQ(PasteIntoData(ws, 1, 0, "1\t2\t3\t4"), 2);  // not the first cell: clipped
  EXPECT_EQ(ws.SpinEdit2.Text(), "3");
  EXPECT_EQ(PasteIntoData(ws, 0, 0, "7\t8"), 2);  // fits: the editors stay
  EXPECT_EQ(ws.SpinEdit2.Text(), "3");
  std::string wide;
  for (int i = 0; i < 1200; ++i) wide += "1\t";
  PasteIntoData(ws, 0, 0, wide);
  EXPECT_EQ(ws.SpinEdit2.Text(), "1000");  // at most the largest size
  EXPECT_EQ(ws.SpinEdit1.Text(), "1");
}

}  // namespace
}  // namespace linearium
