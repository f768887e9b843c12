/*
 * Checks how the two size editors, the reset button and a double-click on the result grid clear
 * and resize the data and result grids. Setting an editor's text runs a reset at once, and a reset
 * that repairs an editor sets off another inside itself. What is erased depends on
 * PendingOperation: while it is "*", the result grid holds the first factor, which the editors and
 * the button must leave alone but the double-click clears. The tests plant texts, a status and a
 * pending operation, trigger one of these paths and read back what is left.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace linearium {
namespace {

using testing::ExpectThrowMessage;
using testing::Matrix;
using testing::Rows;
using testing::SetMatrix;

class Reset : public testing::StartedWorkspace {
 protected:
  // Each text names its own cell, column before row: prefix "f" puts "f12" in column 1, row 2, so
  // a text that stayed or moved can be recognised.
  void Fill(CellGrid& grid, const std::string& prefix) {
    for (int c = 0; c < grid.ColCount(); ++c)
      for (int r = 0; r < grid.RowCount(); ++r)
        grid.SetCells(c, r, prefix + std::to_string(c) + std::to_string(r));
  }
  // Takes columns first, like SetCells, but builds a list of rows as Matrix does: Empty(3, 2) is
  // two rows of three empty strings.
  Rows Empty(int cols, int rows) { return Rows(rows, std::vector<std::string>(cols)); }
};

// The other tests of this fixture start from this state without setting it up; their 3 x 3
// expectations rest on both editors holding "3".
TEST_F(Reset, StartUpState) {
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");
  EXPECT_EQ(ws.SpinEdit2.Text(), "3");
  EXPECT_EQ(Matrix(ws.StringGrid1), Empty(3, 3));
  EXPECT_EQ(Matrix(ws.StringGrid2), Empty(3, 3));
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 1);
  EXPECT_EQ(ws.Memo1.text, "");
  EXPECT_FALSE(ws.Memo2.visible);
  EXPECT_TRUE(ws.Memo2.lines.empty());
  EXPECT_EQ(ws.PendingOperation, "");
  EXPECT_EQ(ws.StringGrid3.ColCount(), 100);
  EXPECT_EQ(ws.StringGrid3.RowCount(), 100);
  EXPECT_EQ(beeps, 0);
}

TEST(StartUp, NestedResetsRunAsTheEditorsChange) {
  Workspace ws;
  std::vector<std::string> trace;  // after each reset: rows, columns editor, data extent
  // The entry is added after Button1Click returns, so a nested reset is recorded before the one
  // that caused it, and the outer entry shows the extents the inner one left.
  auto traced = [&] {
    Button1Click(ws);
    trace.push_back(ws.SpinEdit1.Text() + "," + ws.SpinEdit2.Text() + " " +
                    std::to_string(ws.StringGrid1.ColCount()) + "x" +
                    std::to_string(ws.StringGrid1.RowCount()));
  };
  // Both handlers must be in place before FormCreate, whose own editor changes are what the trace
  // records.
  ws.SpinEdit1.OnChange = traced;
  ws.SpinEdit2.OnChange = traced;
  FormCreate(ws);
  // Reset A repairs the columns editor and ends; B, nested in A, gives 1 x 3; C gives 3 x 3.
  EXPECT_EQ(trace, (std::vector<std::string>{"3,1 1x3", "3,1 1x3", "3,3 3x3"}));
  EXPECT_EQ(ws.StringGrid2.ColCount(), 3);
  EXPECT_EQ(ws.StringGrid2.RowCount(), 3);
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 1);
}

TEST(StartUp, BothEditorsRepairedThreeResetsDeep) {
  Workspace ws;  // both editors "0"
  // The press repairs the columns editor, whose change starts a second reset; that one repairs the
  // rows editor and so starts a third, which finds "1" in both.
  Button1Click(ws);
  EXPECT_EQ(ws.SpinEdit1.Text(), "1");
  EXPECT_EQ(ws.SpinEdit2.Text(), "1");
  EXPECT_EQ(ws.StringGrid1.ColCount(), 1);
  EXPECT_EQ(ws.StringGrid2.RowCount(), 1);
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 0);
  EXPECT_EQ(ws.Memo1.text, "");
}

TEST_F(Reset, EditorTextsRepairedOrTaken) {
  struct Case {
    std::string typed;
    std::string shown;
    int count;
  };
  // Counts are held to 1..1000, and the editor is rewritten only when its value lies outside:
  // "1001" becomes "1000", while "$10" is read as hexadecimal 16 and stays as typed. An empty text
  // is treated like a count below 1.
  const std::vector<Case> cases = {
      {"", "1", 1},
      {"0", "1", 1},
      {"00", "1", 1},
      {"-4", "1", 1},
      {"7", "7", 7},
      {"$10", "$10", 16},
      {"1000", "1000", 1000},
      {"1001", "1000", 1000},
      {"99999999", "1000", 1000},
      {"2147483647", "1000", 1000},
  };
  for (bool columns : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((columns ? "columns " : "rows ") + c.typed);
      // Back to 2 x 2 before filling, as each of these changes is itself a reset and would wipe
      // the planted texts.
      ws.SpinEdit1.SetText("2");
      ws.SpinEdit2.SetText("2");
      Fill(ws.StringGrid1, "d");
      Fill(ws.StringGrid2, "r");
      ws.ShowStatus("old");
      (columns ? ws.SpinEdit2 : ws.SpinEdit1).SetText(c.typed);
      EXPECT_EQ((columns ? ws.SpinEdit2 : ws.SpinEdit1).Text(), c.shown);
      for (CellGrid* grid : {&ws.StringGrid1, &ws.StringGrid2}) {
        EXPECT_EQ(columns ? grid->ColCount() : grid->RowCount(), c.count);
        EXPECT_EQ(columns ? grid->RowCount() : grid->ColCount(), 2);
        EXPECT_EQ(grid->Cells(0, 0), "");
        // With a count of 1 this cell lies outside the new extent, and it must still read as
        // empty.
        EXPECT_EQ(grid->Cells(1, 1), "");
      }
      EXPECT_EQ(ws.Memo1.text, "");
    }
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(Reset, TypingTwoDigitsResizesTwice) {
  // "1" is already a valid count, so it takes effect before the second digit arrives.
  ws.SpinEdit2.SetText("1");
  EXPECT_EQ(ws.StringGrid1.ColCount(), 1);
  ws.SpinEdit2.SetText("12");
  EXPECT_EQ(ws.StringGrid1.ColCount(), 12);
  EXPECT_EQ(ws.StringGrid2.ColCount(), 12);
}

TEST_F(Reset, BadEditorTextChangesNothingButTheHelp) {
  Fill(ws.StringGrid1, "d");
  Fill(ws.StringGrid2, "r");
  ws.ShowStatus("kept");
  ws.PendingOperation = "+";
  ws.Memo2.visible = true;
  // One snapshot serves every bad text, because no failed change may alter either grid.
  const Rows data = Matrix(ws.StringGrid1), result = Matrix(ws.StringGrid2);
  for (const std::string text : {"-", "1-", "1.5", "3 ", "abc"}) {
    SCOPED_TRACE(text);
    ExpectThrowMessage<EConvertError>([&] { ws.SpinEdit1.SetText(text); },
                                      "'" + text + "' is not a valid integer value");
    // The exception does not roll the editor back: the bad text stays, and later resets meet it
    // again.
    EXPECT_EQ(ws.SpinEdit1.Text(), text);
    EXPECT_EQ(Matrix(ws.StringGrid1), data);
    EXPECT_EQ(Matrix(ws.StringGrid2), result);
    EXPECT_EQ(ws.Memo1.text, "kept");
    EXPECT_EQ(ws.PendingOperation, "+");
    EXPECT_FALSE(ws.Memo2.visible);
    // The help was hidden although the conversion threw, so it has to be shown again for the next
    // text to prove the same.
    ws.Memo2.visible = true;
  }
  // The columns editor is converted first, so its error is the one reported.
  ExpectThrowMessage<EConvertError>([&] { ws.SpinEdit2.SetText("x"); },
                                    "'x' is not a valid integer value");
  // The rows editor still holds "abc" from the loop, so both editors are bad here and the message
  // shows which was read first.
  ExpectThrowMessage<EConvertError>([&] { Button1Click(ws); }, "'x' is not a valid integer value");
  EXPECT_EQ(beeps, 0);
}

TEST_F(Reset, FullResetCancelsSumDifferenceAndScale) {
  // Unlike "*", these states do not protect the result grid: it is cleared along with the data,
  // the status and the operation.
  for (const char* state : {"+", "-", "x"}) {
    SCOPED_TRACE(state);
    Fill(ws.StringGrid1, "d");
    Fill(ws.StringGrid2, "r");
    ws.PendingOperation = state;
    ws.ShowStatus("Теперь введите вторую матрицу");
    Button1Click(ws);
    EXPECT_EQ(Matrix(ws.StringGrid1), Empty(3, 3));
    EXPECT_EQ(Matrix(ws.StringGrid2), Empty(3, 3));
    EXPECT_EQ(ws.Memo1.text, "");
    EXPECT_EQ(ws.PendingOperation, "");
  }
}

TEST_F(Reset, PartialResetWhileProductPending) {
  Fill(ws.StringGrid1, "d");
  Fill(ws.StringGrid2, "r");
  const Rows first_factor = Matrix(ws.StringGrid2);
  ws.PendingOperation = "*";
  ws.ShowStatus("Теперь введите вторую матрицу");
  // Only the data grid is cleared and resized, from 3 x 3 to 3 x 2. The result grid keeps its
  // three rows, or the product would lose part of its first factor.
  ws.SpinEdit1.SetText("2");
  EXPECT_EQ(ws.StringGrid1.ColCount(), 3);
  EXPECT_EQ(ws.StringGrid1.RowCount(), 2);
  EXPECT_EQ(Matrix(ws.StringGrid1), Empty(3, 2));
  EXPECT_EQ(Matrix(ws.StringGrid2), first_factor);
  EXPECT_EQ(ws.Memo1.text, "Теперь введите вторую матрицу");
  EXPECT_EQ(ws.PendingOperation, "*");
  Button1Click(ws);
  EXPECT_EQ(ws.PendingOperation, "*");
  EXPECT_EQ(Matrix(ws.StringGrid2), first_factor);
}

TEST_F(Reset, DoubleClickEndsEvenAProduct) {
  Fill(ws.StringGrid1, "d");
  Fill(ws.StringGrid2, "r");
  ws.PendingOperation = "*";
  ws.ShowStatus("Теперь введите вторую матрицу");
  ws.Memo2.visible = true;
  StringGrid2DblClick(ws);
  EXPECT_EQ(Matrix(ws.StringGrid1), Empty(3, 3));
  EXPECT_EQ(Matrix(ws.StringGrid2), Empty(3, 3));
  EXPECT_EQ(ws.Memo1.text, "");
  EXPECT_EQ(ws.PendingOperation, "");
  EXPECT_TRUE(ws.Memo2.visible);  // the double-click does not touch the help
}

TEST_F(Reset, DoubleClickStopsAtABadRowsEditorAfterClearingAndTheColumns) {
  // The change throws but leaves "1.5" in the rows editor, while the columns editor still holds a
  // valid "3".
  EXPECT_THROW(ws.SpinEdit1.SetText("1.5"), EConvertError);
  // Resizes the grid directly, past the editor, so that five columns stand against the editor's 3.
  ws.StringGrid1.SetColCount(5);  // the extents differ, as after a product that stopped
  Fill(ws.StringGrid1, "d");
  Fill(ws.StringGrid2, "r");
  ws.ShowStatus("kept");
  ws.PendingOperation = "*";
  ExpectThrowMessage<EConvertError>([&] { StringGrid2DblClick(ws); },
                                    "'1.5' is not a valid integer value");
  EXPECT_EQ(ws.StringGrid1.ColCount(), 3);  // took the columns editor's value
  EXPECT_EQ(ws.StringGrid1.RowCount(), 3);
  // Widened again to bring columns 3 and 4 back into view: they are empty, so clearing covered all
  // five columns before the grid shrank to 3.
  ws.StringGrid1.SetColCount(5);
  EXPECT_EQ(Matrix(ws.StringGrid1), Empty(5, 3));
  EXPECT_EQ(Matrix(ws.StringGrid2), Empty(3, 3));
  // The status and the operation survive because the exception left the handler before it reached
  // them.
  EXPECT_EQ(ws.Memo1.text, "kept");
  EXPECT_EQ(ws.PendingOperation, "*");
}

TEST_F(Reset, HeadingRowRemovedByOneRowAndNeverBack) {
  ws.SpinEdit1.SetText("1");
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 0);
  ws.SpinEdit1.SetText("3");
  EXPECT_EQ(ws.StringGrid2.RowCount(), 3);
  // Growing back to three rows restores the row count but not the fixed row, which stays at 0.
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 0);
}

TEST_F(Reset, TextsOutsideTheClearedExtentComeBack) {
  // A first factor of 3 x 3 waits in the result grid while the data grid is reshaped.
  Fill(ws.StringGrid2, "f");
  ws.PendingOperation = "*";
  ws.SpinEdit1.SetText("2");  // partial reset: data 3 x 2, result still 3 x 3
  StringGrid2DblClick(ws);    // both cleared over 3 x 2 and sized 3 x 2
  // The double-click took its extent from the data grid, so row 2 of the result was hidden but not
  // erased. This reset also clears only the two visible rows before growing to three, and "f02",
  // "f12" and "f22" reappear.
  ws.SpinEdit1.SetText("3");
  EXPECT_EQ(Matrix(ws.StringGrid2), (Rows{{"", "", ""}, {"", "", ""}, {"f02", "f12", "f22"}}));
}

TEST_F(Reset, MemoryGridSurvivesResets) {
  ws.StringGrid3.SetCells(0, 0, "42");
  // An editor change, the button and the double-click each run once, so that every kind of reset
  // used in these tests is tried against the stored "42".
  ws.SpinEdit1.SetText("5");
  Button1Click(ws);
  StringGrid2DblClick(ws);
  EXPECT_EQ(ws.StringGrid3.Cells(0, 0), "42");
}

}  // namespace
}  // namespace linearium
