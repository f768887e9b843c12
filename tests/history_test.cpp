// Undo and redo over random sequences of steps: undoing every step gives back the starting
// workspace byte for byte, redoing them all gives the final one.
#include "history/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "algebra/algebra.h"
#include "test_support.h"

namespace linearium {
namespace {

using Handler = void (*)(Workspace&);

// Everything a step can change, texts inside and outside the extents included.
std::string Dump(const Workspace& ws) {
  std::string out;
  const CellGrid* grids[] = {&ws.StringGrid1, &ws.StringGrid2, &ws.StringGrid3};
  for (const CellGrid* grid : grids) {
    out += std::to_string(grid->ColCount()) + "x" + std::to_string(grid->RowCount()) + "/" +
           std::to_string(grid->FixedRows()) + ":";
    const int span = grid == &ws.StringGrid3 ? 101 : 16;
    for (int c = 0; c < span; ++c)
      for (int r = 0; r < span; ++r) {
        const std::string_view text = grid->Cells(c, r);
        if (!text.empty()) (((out += std::to_string(c)) += ",") += std::to_string(r)) += text;
        out += '|';
      }
  }
  out += ws.SpinEdit1.Text() + "|" + ws.SpinEdit2.Text() + "|" + ws.PendingOperation + "|" +
         ws.Memo1.text + "|" + std::to_string(ws.Memo2.visible);
  for (const std::string& line : ws.Memo2.lines) out += line;
  return out;
}

class Steps {
 public:
  explicit Steps(unsigned seed) : random_(seed) {
    ws.beep = [] {};
    ws.time_of_day_ms = [this] { return clock_++; };
    FormCreate(ws);
  }

  // One step as the window runs it, recorded.
  void Step() {
    history.BeginStep();
    try {
      const unsigned kind = Pick(100);
      static const Handler handlers[] = {
          Button1Click,
          Button2Click,
          Button3Click,
          Button4Click,
          Button5Click,
          Button6Click,
          Button7Click,
          Button8Click,
          Button9Click,
          Button10Click,
          Button11Click,
          Button12Click,
          Button13Click,
          Button14Click,
          StringGrid2DblClick,
          BitBtn2Click,
          FormClick,
          Button5ContextPopup,
          [](Workspace& ws) { RunAlgebraCommand(ws, AlgebraCommand::kSolve); },
          [](Workspace& ws) { RunAlgebraCommand(ws, AlgebraCommand::kInverse); },
          [](Workspace& ws) { RunAlgebraCommand(ws, AlgebraCommand::kRank); }};
      if (kind < 45) {
        handlers[Pick(std::size(handlers))](ws);
      } else if (kind < 80) {
        static const char* texts[] = {"0", "1", "-2.5", "abc", "", "1E4000", "7", "3"};
        ws.StringGrid1.SetCells(static_cast<int>(Pick(6)), static_cast<int>(Pick(6)),
                                texts[Pick(std::size(texts))]);
      } else {
        static const char* sizes[] = {"1", "2", "3", "4", "5", "", "x", "0"};
        (Pick(2) ? ws.SpinEdit1 : ws.SpinEdit2).SetText(sizes[Pick(std::size(sizes))]);
      }
    } catch (const Exception&) {
      // a step that ends in an error box is a step like any other
    }
    history.EndStep();
  }

  unsigned Pick(std::size_t n) { return static_cast<unsigned>(random_() % n); }

  Workspace ws;
  History history{ws};

 private:
  std::mt19937 random_;
  long clock_ = 0;
};

TEST(History, UndoingEveryStepGivesBackTheStartAndRedoingGivesTheEnd) {
  SetDecimalSeparator('.');
  unsigned first = 1, runs = 300;
  if (const char* seed = std::getenv("LINEARIUM_SEQUENCE_SEED")) {
    first = static_cast<unsigned>(std::atoi(seed));
    runs = 1;
  }
  for (unsigned seed = first; seed < first + runs; ++seed) {
    SCOPED_TRACE("LINEARIUM_SEQUENCE_SEED=" + std::to_string(seed));
    Steps steps(seed);
    const std::string start = Dump(steps.ws);
    std::vector<std::string> after;  // the workspace after each kept step
    // Steps with undo and redo mixed in; a new step after undoing drops the redo side.
    for (int i = 0; i < 60; ++i) {
      const unsigned action = steps.Pick(10);
      if (action == 0) {
        if (steps.history.Undo()) after.pop_back();
      } else {
        const bool could_redo = steps.history.CanRedo();
        steps.Step();
        const std::string now = Dump(steps.ws);
        if (steps.history.Steps() > after.size()) {
          after.push_back(now);
          ASSERT_FALSE(steps.history.CanRedo()) << "a kept step leaves a stale redo";
        } else {
          ASSERT_EQ(steps.history.CanRedo(), could_redo) << "a step not kept drops the redo";
        }
      }
      ASSERT_EQ(steps.history.Steps(), after.size());
      if (!after.empty()) {
        ASSERT_EQ(Dump(steps.ws), after.back());
      }
    }
    const std::vector<std::string> kept = after;
    while (steps.history.Undo()) {
      after.pop_back();
      ASSERT_EQ(Dump(steps.ws), after.empty() ? start : after.back());
    }
    ASSERT_EQ(Dump(steps.ws), start);
    for (const std::string& expected : kept) {
      ASSERT_TRUE(steps.history.Redo());
      ASSERT_EQ(Dump(steps.ws), expected);
    }
    // Steps undone at the end of the sequence are still there to redo after these.
  }
}

TEST(History, StepsThatChangeNothingAreNotKeptAndTheOldestGoFirst) {
  Workspace ws;
  ws.beep = [] {};
  FormCreate(ws);
  History history(ws);
  history.BeginStep();
  history.EndStep();
  EXPECT_FALSE(history.CanUndo());
  for (int i = 0; i < 130; ++i) {
    history.BeginStep();
    ws.StringGrid1.SetCells(0, 0, std::to_string(i));
    history.EndStep();
  }
  EXPECT_EQ(history.Steps(), History::kMaxSteps);
  while (history.Undo()) {
  }
  EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "29");  // steps 0..29 were dropped
}

// A step after which every text, exact value and the state around them are as before is not
// kept, so that Ctrl+Z always undoes something the user can see; a step that looks alike but
// changes an exact value is kept.
TEST(History, AStepIsKeptOnlyWhenItChangedWhatTheUserSees) {
  SetDecimalSeparator('.');
  struct Case {
    const char* name;
    std::function<void(Workspace&)> before, step;
    bool kept;
  };
  auto cell = [](const char* text) {
    return [text](Workspace& ws) { ws.StringGrid1.SetCells(0, 0, text); };
  };
  auto inverse_transferred = [](Workspace& ws) {
    testing::SetMatrix(ws.StringGrid1, {{"3", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
    Button3Click(ws);
    Button12Click(ws);  // (0, 0) holds "0.333333333333333", exactly 1/3
  };
  auto fill = [](Workspace& ws) {
    testing::SetMatrix(ws.StringGrid1, {{"1", "2", "0"}, {"3", "4", "0"}, {"0", "0", "5"}});
  };
  auto both = [](auto first, auto second) {
    return [first, second](Workspace& ws) {
      first(ws);
      second(ws);
    };
  };
  const Case cases[] = {
      {"retyping a cell's own text", cell("7"), cell("7"), false},
      {"typing a new text", cell("7"), cell("8"), true},
      {"a cell changed and changed back", cell("7"), both(cell("8"), cell("7")), true},
      {"STO of the contents memory holds", both(fill, Button14Click), Button14Click, false},
      {"RCL of what the grid holds", both(fill, Button14Click), Button8Click, false},
      {"the determinant again", both(fill, Button2Click), Button2Click, false},
      {"the inverse again", both(fill, Button3Click), Button3Click, false},
      {"the transpose of a result again", both(inverse_transferred, Button10Click), Button10Click,
       false},
      {"RND at the same moment", Button13Click, Button13Click, false},
      {"the determinant of another matrix", both(fill, Button2Click), both(cell("9"), Button2Click),
       true},
      {"retyping a result's text drops its exact value", inverse_transferred,
       cell("0.333333333333333"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws;
    ws.beep = [] {};
    ws.time_of_day_ms = [] { return 5L; };
    FormCreate(ws);
    c.before(ws);
    History history(ws);
    history.BeginStep();
    c.step(ws);
    history.EndStep();
    EXPECT_EQ(history.CanUndo(), c.kept);
  }
}

// A reset that clears one text of a 1000 x 1000 grid records that one text: the column that
// held it is moved into the history whole, nothing of the rest.
TEST(History, RecordingFollowsTheTextsChanged) {
  Workspace ws;
  ws.beep = [] {};
  FormCreate(ws);
  ws.SpinEdit1.SetText("1000");
  ws.SpinEdit2.SetText("1000");
  ws.StringGrid1.SetCells(999, 999, "7");
  History history(ws);
  history.BeginStep();
  Button1Click(ws);
  history.EndStep();
  EXPECT_LT(history.Bytes(), 20000u);  // one column: its place table and block, moved
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.StringGrid1.Cells(999, 999), "7");
}

// A result whose data changed since is marked stale until a command writes the result grid
// again; undo and redo carry the mark; the second operand typed for a waiting "+" is no change
// of the data the result came from.
TEST(History, AResultIsStaleOnceItsDataChangedAndUndoCarriesTheMark) {
  Workspace ws;
  FormCreate(ws);
  History history(ws);
  auto step = [&](const std::function<void()>& f) {
    history.BeginStep();
    f();
    history.EndStep();
  };
  testing::SetData(ws, {{"1", "2"}, {"3", "4"}});
  step([&] { Button2Click(ws); });
  EXPECT_FALSE(ws.results_stale);
  step([&] { ws.StringGrid1.SetCells(0, 0, "5"); });
  EXPECT_TRUE(ws.results_stale);
  step([&] { ws.StringGrid1.SetCells(0, 0, "5"); });  // the same text: no step, no change
  EXPECT_TRUE(ws.results_stale);
  ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(ws.results_stale);
  ASSERT_TRUE(history.Redo());
  EXPECT_TRUE(ws.results_stale);
  step([&] { Button2Click(ws); });
  EXPECT_FALSE(ws.results_stale);
  step([&] { Button6Click(ws); });  // "+": waits for the second operand
  step([&] { ws.StringGrid1.SetCells(1, 1, "9"); });
  EXPECT_FALSE(ws.results_stale);
  step([&] { Button6Click(ws); });
  step([&] { ws.SpinEdit1.SetText("3"); });  // the editors' reset clears both grids
  EXPECT_FALSE(ws.results_stale);

  // A general solution's column labels stand until anything else writes the result grid.
  testing::SetData(ws, {{"1", "2", "3"}, {"2", "4", "6"}});
  step([&] { RunAlgebraCommand(ws, AlgebraCommand::kSolve); });
  EXPECT_EQ(ws.result_column_labels, (std::vector<std::string>{"частное", "x2"}));
  step([&] { RunAlgebraCommand(ws, AlgebraCommand::kRank); });
  EXPECT_TRUE(ws.result_column_labels.empty());
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.result_column_labels, (std::vector<std::string>{"частное", "x2"}));
}

}  // namespace
}  // namespace linearium
