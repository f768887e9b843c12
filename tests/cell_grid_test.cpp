/*
 * Checks the texts a grid stores, addressed by column first and then row. Fixed cases cover cells
 * outside the extent, the lower limit on the counts, the heading row, and clearing, copying and
 * moving a block. Two random runs with fixed seeds make the same change to a grid and to a
 * std::map, where a missing key stands for an empty cell, and then compare the two cell by cell.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "test_support.h"

namespace linearium {
namespace {

TEST(CellGrid, UnwrittenAndClearedCellsReadEmpty) {
  CellGrid grid(3, 3);
  EXPECT_EQ(grid.Cells(2, 2), "");
  EXPECT_EQ(grid.Cells(500, 7), "");
  grid.SetCells(1, 1, "x");
  grid.SetCells(1, 1, "");
  EXPECT_EQ(grid.Cells(1, 1), "");
}

// The extent limits what the grid shows, not what it stores: shrinking hides column 2 and row 2,
// and growing again brings their texts back. Each text is its column digit followed by its row
// digit, so "20" belongs in column 2 of row 0 and swapped indices would show up.
TEST(CellGrid, TextsOutsideTheExtentSurviveAndShowAgain) {
  CellGrid grid(3, 3);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) grid.SetCells(c, r, std::to_string(c) + std::to_string(r));
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCells(5, 0, "far");  // outside the extent, and beyond anything stored so far
  grid.SetCells(0, 9, "deep");
  grid.SetColCount(3);
  grid.SetRowCount(3);
  EXPECT_EQ(testing::Matrix(grid),
            (testing::Rows{{"00", "10", "20"}, {"01", "11", "21"}, {"02", "12", "22"}}));
  EXPECT_EQ(grid.Cells(5, 0), "far");
  EXPECT_EQ(grid.Cells(0, 9), "deep");
  EXPECT_EQ(grid.Cells(2, 2), "22");
}

TEST(CellGrid, CountsBelowOneBecomeOne) {
  CellGrid grid(3, 3);
  // The last value is the lowest int, written as a subtraction because 2147483648 itself does not
  // fit an int.
  for (int n : {0, -1, -2147483647 - 1}) {
    grid.SetColCount(n);
    grid.SetRowCount(n);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
  }
  CellGrid zero(0, -5);
  EXPECT_EQ(zero.ColCount(), 1);
  EXPECT_EQ(zero.RowCount(), 1);
}

TEST(CellGrid, HeadingRowLostForGoodAtOneRow) {
  CellGrid result(3, 3, /*fixed_rows=*/1);
  result.SetRowCount(2);
  EXPECT_EQ(result.FixedRows(), 1);
  // With a single row the fixed count drops to 0, and growing to three rows afterwards must not
  // restore it.
  result.SetRowCount(1);
  EXPECT_EQ(result.FixedRows(), 0);
  result.SetRowCount(3);
  EXPECT_EQ(result.FixedRows(), 0);
  EXPECT_EQ(result.FixedCols(), 0);
}

TEST(CellGrid, ClearBlockClearsOnlyTheBlock) {
  CellGrid grid(4, 4);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) grid.SetCells(c, r, "v");
  // The arguments are counts from the top left corner, not last indices: columns 0 and 1 in rows 0
  // to 2 are cleared, six cells.
  grid.ClearBlock(2, 3);
  EXPECT_EQ(testing::Matrix(grid),
            (testing::Rows{
                {"", "", "v", "v"}, {"", "", "v", "v"}, {"", "", "v", "v"}, {"v", "v", "v", "v"}}));
  grid.ClearBlock(1000, 1000);  // beyond anything stored
  EXPECT_EQ(grid.Cells(3, 3), "");
}

}  // namespace
}  // namespace linearium

namespace linearium {
namespace {

// Writes and block clears at random against a plain map of the texts.
TEST(CellGrid, RandomWritesAndClearsMatchAPlainModel) {
  std::mt19937 random(3);
  CellGrid grid(5, 5);
  std::map<std::pair<int, int>, std::string> model;
  for (int step = 0; step < 20000; ++step) {
    // Indices run to 11 while the extent is 5 by 5, so many writes and clears reach past it.
    const int c = static_cast<int>(random() % 12), r = static_cast<int>(random() % 12);
    if (random() % 10 == 0) {
      grid.ClearBlock(c, r);
      // A key goes when its column is below c and its row below r, so a count of 0 removes
      // nothing. The walk continues from the iterator erase returns, since the erased one is no
      // longer valid.
      for (auto it = model.begin(); it != model.end();)
        it = it->first.first < c && it->first.second < r ? model.erase(it) : std::next(it);
    } else {
      const std::string text = random() % 3 == 0 ? "" : std::to_string(step);
      grid.SetCells(c, r, text);
      if (text.empty())
        model.erase({c, r});
      else
        model[{c, r}] = text;
    }
  }
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 12; ++r) {
      const auto it = model.find({c, r});
      ASSERT_EQ(grid.Cells(c, r), it == model.end() ? "" : it->second) << c << "," << r;
    }
}

}  // namespace
}  // namespace linearium

namespace linearium {
namespace {

// Texts of every length the store treats differently: short ones that replace each other in
// place or leave holes to gather up, and long ones kept on their own; some written from a
// view of another cell of the same grid, which may move while the grid makes room.
TEST(CellGrid, TextsOfAnyLengthAndCopiesWithinTheGridMatchAPlainModel) {
  std::mt19937 random(5);
  CellGrid grid(4, 6);
  std::map<std::pair<int, int>, std::string> model;
  const std::size_t lengths[] = {1, 3, 15, 17, 200, 70000};
  for (int step = 0; step < 6000; ++step) {
    const int c = static_cast<int>(random() % 6), r = static_cast<int>(random() % 9);
    const int kind = static_cast<int>(random() % 10);
    if (kind == 0) {
      grid.ClearBlock(c, r);
      for (auto it = model.begin(); it != model.end();)
        it = it->first.first < c && it->first.second < r ? model.erase(it) : std::next(it);
    } else if (kind <= 3) {
      const int from_c = static_cast<int>(random() % 6), from_r = static_cast<int>(random() % 9);
      const std::string_view whole = grid.Cells(from_c, from_r);
      // The remainder by size + 1 lets the part be the whole text, and keeps the divisor at 1 when
      // the source cell is empty.
      const std::string_view part = whole.substr(0, random() % (whole.size() + 1));
      // Copied before the write, because part points into the grid's own storage and may not be
      // readable once SetCells has run.
      const std::string expected(part);
      grid.SetCells(c, r, part);
      if (expected.empty())
        model.erase({c, r});
      else
        model[{c, r}] = expected;
    } else {
      const std::size_t length = lengths[random() % std::size(lengths)];
      const std::string text(length, static_cast<char>('a' + step % 26));
      grid.SetCells(c, r, text);
      model[{c, r}] = text;
    }
    if (step % 100 != 0) continue;
    for (int cc = 0; cc < 6; ++cc)
      for (int rr = 0; rr < 9; ++rr) {
        const auto it = model.find({cc, rr});
        ASSERT_EQ(grid.Cells(cc, rr), it == model.end() ? "" : it->second)
            << "step " << step << " cell " << cc << "," << rr;
      }
  }
}

TEST(CellGrid, CopyAndMoveTakeTheBlockAndLeaveTheRest) {
  CellGrid from(3, 3), to(3, 3);
  testing::SetMatrix(from, {{"a", "b", "c"}, {"d", "", "f"}, {"g", "h", "i"}});
  testing::SetMatrix(to, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
  // Two columns by two rows. The empty source cell at column 1, row 1 is copied as well and
  // replaces the "5".
  CopyCells(from, to, 2, 2);
  EXPECT_EQ(testing::Matrix(to), (testing::Rows{{"a", "b", "3"}, {"d", "", "6"}, {"7", "8", "9"}}));
  EXPECT_EQ(from.Cells(0, 0), "a");
  MoveCells(from, to, 3, 1);
  EXPECT_EQ(testing::Matrix(from), (testing::Rows{{"", "", ""}, {"d", "", "f"}, {"g", "h", "i"}}));
  EXPECT_EQ(to.Cells(2, 0), "c");
}

}  // namespace
}  // namespace linearium
