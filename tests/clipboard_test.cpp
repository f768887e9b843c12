/*
 * Checks how a block of cells becomes text and how text becomes cells again. Copying joins cells
 * with tabs and ends every row with a newline; pasting splits the text into lines and cells and
 * writes them from a given corner, within the extent. The last test feeds the output of one into
 * the other.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace linearium {
namespace {

using testing::Matrix;
using testing::Rows;
using testing::SetMatrix;

TEST(Clipboard, CopyGivesTabSeparatedRows) {
  CellGrid grid(4, 3);
  SetMatrix(grid, {{"a", "b", "c", "x"}, {"d", "", "f", "x"}, {"x", "x", "x", "x"}});
  // The corners are inclusive, so 0, 0, 2, 1 takes three columns and two rows.
  EXPECT_EQ(CopyBlock(grid, 0, 0, 2, 1), "a\tb\tc\nd\t\tf\n");
  EXPECT_EQ(CopyBlock(grid, 3, 2, 3, 2), "x\n");
}

// The heading row is row 0 of the matrix; a whole extent leaves out its empty ends.
TEST(Clipboard, CopySelectionTakesTheHeadingRowAndTrimsAWholeExtent) {
  CellGrid result(3, 3, /*fixed_rows=*/1);
  SetMatrix(result, {{"-2", "", ""}, {"", "", ""}, {"", "", ""}});
  struct Case {
    const char* name;
    int left, top, right, bottom;
    const char* copied;
  };
  // A selection starting at row 1, just below the heading, is widened to row 0. In the first case
  // it then covers the whole grid, so the empty rows and columns at the end go and only "-2" is
  // left; the second spans two of three columns and keeps its blanks.
  const Case cases[] = {
      {"whole_extent_after_a_determinant", 0, 1, 2, 2, "-2\n"},
      {"first_ordinary_row_takes_the_heading", 0, 1, 1, 1, "-2\t\n\t\n"},
      {"block_lower_down_stays_as_it_is", 1, 2, 2, 2, "\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CopySelection(result, c.left, c.top, c.right, c.bottom), c.copied);
  }
  CellGrid data(3, 3);
  SetMatrix(data, {{"1", "", ""}, {"", "", "5"}, {"", "", ""}});
  EXPECT_EQ(CopySelection(data, 0, 0, 2, 2), "1\t\t\n\t\t5\n");  // inner blanks kept
  CellGrid empty(2, 2);
  EXPECT_EQ(CopySelection(empty, 0, 0, 1, 1), "\n");  // one empty cell at least
}

TEST(Clipboard, PasteSplitsAsSpreadsheetsAndEditorsWrite) {
  struct Case {
    const char* name;
    std::string text;
    Rows expected;  // the 4 x 3 grid afterwards, pasted at column 1, row 1
    int written;
  };
  // Tabs win over semicolons, and semicolons over runs of spaces, decided for each line. The count
  // includes empty cells but not clipped ones: from column 1, row 1 of a 4 x 3 grid, 1, 2, 3 and 6
  // fit, which gives 4.
  const std::vector<Case> cases = {
      {"tabs",
       "1\t2\n3\t4\n",
       {{"o", "o", "o", "o"}, {"o", "1", "2", "o"}, {"o", "3", "4", "o"}},
       4},
      {"semicolons_crlf",
       "1,5;2\r\n3;-4\r\n",
       {{"o", "o", "o", "o"}, {"o", "1.5", "2", "o"}, {"o", "3", "-4", "o"}},
       4},
      {"runs_of_spaces",
       "  1   2 \n3 4",
       {{"o", "o", "o", "o"}, {"o", "1", "2", "o"}, {"o", "3", "4", "o"}},
       4},
      {"empty_cell_inside_block",
       "1\t\t3",
       {{"o", "o", "o", "o"}, {"o", "1", "", "3"}, {"o", "o", "o", "o"}},
       3},
      {"clipped_to_the_extent",
       "1\t2\t3\t4\t5\n6\n7\n8",
       {{"o", "o", "o", "o"}, {"o", "1", "2", "3"}, {"o", "6", "o", "o"}},
       4},
      {"texts_as_they_stand",
       "abc\t 1.50 ",
       {{"o", "o", "o", "o"}, {"o", "abc", " 1.50 ", "o"}, {"o", "o", "o", "o"}},
       2},
      {"tabs_before_semicolons_line_by_line",
       "1;2\t3\n4;5",
       {{"o", "o", "o", "o"}, {"o", "1;2", "3", "o"}, {"o", "4", "5", "o"}},
       4},
      {"empty", "", {{"o", "o", "o", "o"}, {"o", "o", "o", "o"}, {"o", "o", "o", "o"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(4, 3);
    SetMatrix(grid, {{"o", "o", "o", "o"}, {"o", "o", "o", "o"}, {"o", "o", "o", "o"}});
    EXPECT_EQ(PasteBlock(grid, 1, 1, c.text), c.written);
    EXPECT_EQ(Matrix(grid), c.expected);
    // A grid also stores texts beyond its extent, so an unclipped write would stay there unnoticed
    // by the matrix comparison.
    EXPECT_EQ(grid.Cells(4, 1), "");  // nothing written outside the extent
  }
}

TEST(Clipboard, CopyThenPasteRoundTrips) {
  CellGrid from(3, 2), to(5, 5);
  SetMatrix(from, {{"1", "-2.5", "x y"}, {"", "4", "5"}});
  // A cell holding a space would split when pasted as spaces; tabs keep it whole.
  PasteBlock(to, 2, 3, CopyBlock(from, 0, 0, 2, 1));
  // The 3 x 2 block lands on columns 2 to 4 and rows 3 to 4, exactly filling the corner of the 5 x
  // 5 grid.
  EXPECT_EQ(to.Cells(2, 3), "1");
  EXPECT_EQ(to.Cells(4, 3), "x y");
  EXPECT_EQ(to.Cells(2, 4), "");
  EXPECT_EQ(to.Cells(4, 4), "5");
}

}  // namespace
}  // namespace linearium
