/*
 * Checks the buttons that move whole matrices between the data grid StringGrid1, the result grid
 * StringGrid2 and the memory grid StringGrid3, and the one that fills the data grid with random
 * numbers. Button12 moves the result back to the data grid, Button14 stores the data grid in
 * memory and Button8 recalls it. The tests also pin what must stay untouched: the status text, a
 * pending operation and cells outside the copied area.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace linearium {
namespace {

using testing::Matrix;
using testing::Rows;
using testing::SetMatrix;

class Memory : public testing::StartedWorkspace {};

TEST_F(Memory, TransferMovesTheResultBack) {
  SetMatrix(ws.StringGrid1, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}});
  Button2Click(ws);
  ws.ShowStatus("kept");
  Button12Click(ws);
  // The blanks are moved too, so nothing of the old matrix remains around the determinant.
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"-3", "", ""}, {"", "", ""}, {"", "", ""}}));
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"", "", ""}, {"", "", ""}, {"", "", ""}}));
  EXPECT_EQ(ws.Memo1.text, "kept");
}

// While an operation is pending, the result grid holds its first operand, which a transfer would
// take away.
TEST_F(Memory, TransferRefusedWhilePending) {
  SetMatrix(ws.StringGrid1, {{"1"}});
  ws.StringGrid2.SetCells(0, 0, "first");
  ws.PendingOperation = "+";
  Button12Click(ws);
  EXPECT_EQ(ws.Memo1.text, messages::kBusy);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "1");
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "first");
  EXPECT_EQ(ws.PendingOperation, "+");
}

// The grid is shrunk directly and not through the size editors, so the result grid keeps its 3 by
// 3 extent. That extent decides what is moved, and a grid keeps texts outside its own.
TEST_F(Memory, TransferWritesBeyondTheDataGridsExtent) {
  ws.StringGrid1.SetColCount(2);
  ws.StringGrid1.SetRowCount(2);
  ws.StringGrid2.SetCells(2, 2, "corner");
  Button12Click(ws);
  EXPECT_EQ(ws.StringGrid1.ColCount(), 2);
  EXPECT_EQ(ws.StringGrid1.Cells(2, 2), "corner");
  EXPECT_EQ(ws.StringGrid2.Cells(2, 2), "");
}

TEST_F(Memory, StoreLimitIsSilent) {
  for (const auto& [cols, rows, stored] : std::vector<std::tuple<int, int, bool>>{
           {100, 100, true}, {101, 3, false}, {3, 101, false}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    // Set again on each pass, or the "new" stored by the first would hide a wrong store later.
    ws.StringGrid3.SetCells(0, 0, "before");
    ws.StringGrid1.SetColCount(cols);
    ws.StringGrid1.SetRowCount(rows);
    ws.StringGrid1.SetCells(0, 0, "new");
    ws.ShowStatus("kept");
    Button14Click(ws);
    EXPECT_EQ(ws.StringGrid3.Cells(0, 0), stored ? "new" : "before");
    EXPECT_EQ(ws.Memo1.text, "kept");
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(Memory, RecallOverTheDataGridsExtent) {
  Button8Click(ws);  // before any STO: empties the data grid
  EXPECT_EQ(Matrix(ws.StringGrid1), (Rows{{"", "", ""}, {"", "", ""}, {"", "", ""}}));

  ws.SpinEdit1.SetText("4");
  ws.SpinEdit2.SetText("4");
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) ws.StringGrid1.SetCells(c, r, "a");
  Button14Click(ws);
  ws.SpinEdit1.SetText("2");
  ws.SpinEdit2.SetText("2");
  SetMatrix(ws.StringGrid1, {{"b", "b"}, {"b", "b"}});
  // Storing writes only the 2 by 2 extent, so the rest of the 4 by 4 "a" matrix stays in memory
  // and comes back with the recall below.
  Button14Click(ws);
  ws.SpinEdit1.SetText("4");
  ws.SpinEdit2.SetText("4");
  ws.PendingOperation = "*";
  Button8Click(ws);
  EXPECT_EQ(
      Matrix(ws.StringGrid1),
      (Rows{
          {"b", "b", "a", "a"}, {"b", "b", "a", "a"}, {"a", "a", "a", "a"}, {"a", "a", "a", "a"}}));
  EXPECT_EQ(ws.PendingOperation, "*");

  ws.StringGrid1.SetColCount(101);
  ws.StringGrid1.SetCells(100, 0, "x");
  Button8Click(ws);  // the memory grid is empty from column 100 on
  EXPECT_EQ(ws.StringGrid1.Cells(100, 0), "");
}

TEST_F(Memory, RandomFillSeededByTheMillisecond) {
  long now = 1234;
  // The clock reads now by reference, so the test decides when the millisecond changes: the same
  // one repeats the fill, the next gives another.
  ws.time_of_day_ms = [&] { return now; };
  ws.StringGrid2.SetCells(0, 0, "kept");
  Button13Click(ws);
  const Rows first = Matrix(ws.StringGrid1);
  for (const auto& row : first)
    for (const std::string& text : row) {
      const Extended value = StrToFloat(text);
      EXPECT_GT(value, -100);
      EXPECT_LE(value, 100);
      EXPECT_GT(text.size(), 10u) << text;  // full 15-digit texts, not rounded to places
    }
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "kept");
  Button13Click(ws);
  EXPECT_EQ(Matrix(ws.StringGrid1), first);
  now = 1235;
  Button13Click(ws);
  EXPECT_NE(Matrix(ws.StringGrid1), first);
}

TEST_F(Memory, RandomFillUsesTheSeparator) {
  SetDecimalSeparator(',');
  Button13Click(ws);
  EXPECT_NE(ws.StringGrid1.Cells(0, 0).find(','), std::string::npos);
  // The separator is shared by the whole process, so it is put back for the tests that follow.
  SetDecimalSeparator('.');
}

TEST(TimeOfDay, WithinADay) {
  const long ms = SystemTimeOfDayMs();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 24L * 60 * 60 * 1000);
}

}  // namespace
}  // namespace linearium
