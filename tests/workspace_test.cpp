/*
 * Checks a workspace's initial state, its status text and beeps, the busy guard, the size editor's
 * change event and the filling of blank cells. The StatusAndBeep tests share a fixture that
 * supplies the workspace, a beep count and the status text seen at each beep. Memo1.text carries
 * the status, so several tests put a known text there first to tell a new message from an
 * untouched one.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace linearium {
namespace {

using StatusAndBeep = testing::StartedWorkspace;

TEST(Workspace, ConstructedInTheStoredLayoutState) {
  Workspace ws;
  EXPECT_EQ(ws.StringGrid1.ColCount(), 3);
  EXPECT_EQ(ws.StringGrid1.RowCount(), 3);
  EXPECT_EQ(ws.StringGrid1.FixedRows(), 0);
  EXPECT_EQ(ws.StringGrid2.ColCount(), 3);
  EXPECT_EQ(ws.StringGrid2.RowCount(), 3);
  EXPECT_EQ(ws.StringGrid2.FixedRows(), 1);
  EXPECT_EQ(ws.StringGrid3.ColCount(), 100);
  EXPECT_EQ(ws.StringGrid3.RowCount(), 100);
  // The editors read "0" while StringGrid1 is already 3 x 3, so the two do not agree at
  // construction.
  EXPECT_EQ(ws.SpinEdit1.Text(), "0");
  EXPECT_EQ(ws.SpinEdit2.Text(), "0");
  EXPECT_EQ(ws.Memo1.text, "Memo1");
  EXPECT_TRUE(ws.Memo2.visible);
  EXPECT_EQ(ws.Memo2.lines, std::vector<std::string>{"Memo2"});
  EXPECT_EQ(ws.PendingOperation, "");
}

TEST_F(StatusAndBeep, ShowErrorClearsThenBeepsThenSets) {
  ws.ShowStatus("first");
  EXPECT_EQ(beeps, 0);
  ws.ShowError("second");
  EXPECT_EQ(beeps, 1);
  // The one recorded entry is empty, so "first" was already gone when the beep came and "second"
  // was not yet set.
  EXPECT_EQ(status_at_beep, std::vector<std::string>{""});
  EXPECT_EQ(ws.Memo1.text, "second");
  ws.ShowStatus("third");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ws.Memo1.text, "third");
}

TEST_F(StatusAndBeep, BusyGuardRefusesOnlyWhilePending) {
  EXPECT_FALSE(ws.BusyGuard());
  EXPECT_EQ(beeps, 0);
  for (const char* state : {"+", "-", "*", "x"}) {
    ws.PendingOperation = state;
    EXPECT_TRUE(ws.BusyGuard());
    EXPECT_EQ(ws.Memo1.text, "НЕ ШАЛИ!");
  }
  // One beep per refusal: four pending states give 4, and the idle call added none.
  EXPECT_EQ(beeps, 4);
}

TEST(SizeEditor, ChangeEventOnlyWhenTheTextDiffers) {
  SizeEditor editor("3");
  int changes = 0;
  std::string seen;
  editor.OnChange = [&] {
    ++changes;
    seen = editor.Text();
  };
  editor.SetText("3");
  EXPECT_EQ(changes, 0);
  editor.SetText("4");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, "4");  // the event sees the new text
}

TEST_F(StatusAndBeep, FillBlanksWithZerosShowsItsMessageOnce) {
  testing::SetMatrix(ws.StringGrid1, {{"1", "", "3"}, {"4", "5", "6"}, {"7", "8", ""}});
  ws.ShowError("НЕ ШАЛИ!");
  FillBlanksWithZeros(ws);
  EXPECT_EQ(testing::Matrix(ws.StringGrid1),
            (testing::Rows{{"1", "0", "3"}, {"4", "5", "6"}, {"7", "8", "0"}}));
  EXPECT_EQ(ws.Memo1.text, messages::kBlanksFilled);
  // Two cells were filled, yet the count stays at 1, so filling is silent.
  EXPECT_EQ(beeps, 1);  // only the ShowError above
}

TEST_F(StatusAndBeep, FillBlanksWithZerosLeavesFullGridAndSpacesAlone) {
  // A space is not blank and "x" is not rejected, so no cell changes and no message replaces
  // "kept".
  testing::SetMatrix(ws.StringGrid1, {{"1", " "}, {"x", "4"}});
  ws.ShowStatus("kept");
  FillBlanksWithZeros(ws);
  EXPECT_EQ(testing::Matrix(ws.StringGrid1), (testing::Rows{{"1", " "}, {"x", "4"}}));
  EXPECT_EQ(ws.Memo1.text, "kept");
}

TEST_F(StatusAndBeep, FillBlanksWithZerosFillsOnlyTheExtent) {
  ws.ShowStatus(messages::kBlanksFilled);
  ws.StringGrid1.SetRowCount(2);
  ws.StringGrid1.SetColCount(2);
  FillBlanksWithZeros(ws);
  EXPECT_EQ(ws.Memo1.text, messages::kBlanksFilled);
  // Growing back only after the fill exposes the third row and column, which must still be empty.
  ws.StringGrid1.SetRowCount(3);
  ws.StringGrid1.SetColCount(3);
  EXPECT_EQ(testing::Matrix(ws.StringGrid1),
            (testing::Rows{{"0", "0", ""}, {"0", "0", ""}, {"", "", ""}}));
}

}  // namespace
}  // namespace linearium
