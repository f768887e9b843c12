// Random sequences of user actions on the workspace: every handler, cell edits and editor
// texts drawn from hostile pools. After every step the workspace must hold its invariants, and
// only the calculator's own errors may end a handler. A failing sequence prints its seed;
// LINEARIUM_SEQUENCE_SEED=<seed> replays that one alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <set>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "test_support.h"

namespace linearium {
namespace {

using Handler = void (*)(Workspace&);

void Small(Workspace& ws, AlgebraCommand command) {
  if (ws.StringGrid1.ColCount() <= 12 && ws.StringGrid1.RowCount() <= 12)
    RunAlgebraCommand(ws, command);
}

const std::vector<std::pair<const char*, Handler>> kHandlers = {
    {"reset", Button1Click},
    {"determinant", Button2Click},
    {"inverse", Button3Click},
    {"minors", Button4Click},
    {"product", Button5Click},
    {"sum", Button6Click},
    {"difference", Button7Click},
    {"rcl", Button8Click},
    {"scale", Button9Click},
    {"transpose", Button10Click},
    {"cofactors", Button11Click},
    {"transfer", Button12Click},
    {"rnd", Button13Click},
    {"sto", Button14Click},
    {"double-click", StringGrid2DblClick},
    {"help", BitBtn2Click},
    {"form-click", FormClick},
    {"exit-hover", BitBtn1MouseMove},
    {"form-hover", FormMouseMove},
    {"hint", Button5ContextPopup},
    // The commands of any order, on matrices small enough for thousands of sequences.
    {"rank", [](Workspace& ws) { Small(ws, AlgebraCommand::kRank); }},
    {"reduced form", [](Workspace& ws) { Small(ws, AlgebraCommand::kReducedForm); }},
    {"solve", [](Workspace& ws) { Small(ws, AlgebraCommand::kSolve); }},
    {"any determinant", [](Workspace& ws) { Small(ws, AlgebraCommand::kDeterminant); }},
    {"any inverse", [](Workspace& ws) { Small(ws, AlgebraCommand::kInverse); }},
};

class Sequence {
 public:
  explicit Sequence(unsigned seed) : random_(seed) {
    ws_.time_of_day_ms = [this] { return clock_++; };
    FormCreate(ws_);
  }

  // One random step; returns what it did, for the failure message.
  std::string Step() {
    const unsigned kind = Pick(100);
    if (kind < 45) {
      const auto& [name, handler] = kHandlers[Pick(kHandlers.size())];
      Guarded([&] { handler(ws_); });
      return name;
    }
    if (kind < 80) {
      const int c = static_cast<int>(Pick(ws_.StringGrid1.ColCount() + 2));
      const int r = static_cast<int>(Pick(ws_.StringGrid1.RowCount() + 2));
      const std::string text = CellText();
      ws_.StringGrid1.SetCells(c, r, text);
      return "cell " + std::to_string(c) + "," + std::to_string(r) + " = " + text.substr(0, 20);
    }
    if (kind < 92) {
      SizeEditor& editor = Pick(2) ? ws_.SpinEdit1 : ws_.SpinEdit2;
      const std::string text = EditorText();
      Guarded([&] { editor.SetText(text); });
      return std::string(&editor == &ws_.SpinEdit1 ? "rows" : "columns") +
             " editor = " + text.substr(0, 20);
    }
    if (kind < 94) {
      ChangeSeparatorKeepingResultValues(Pick(2) ? '.' : ',');
      return std::string("separator ") + DecimalSeparator();
    }
    if (kind < 96) {
      RetypeAResult();
      return "a result's own text typed again";
    }
    StoreThenRecall();
    return "sto, then rcl over a changed grid";
  }

  void CheckInvariants() {
    static const std::set<std::string> kStates = {"", "+", "-", "*", "x"};
    ASSERT_TRUE(kStates.count(ws_.PendingOperation)) << ws_.PendingOperation;
    for (const CellGrid* grid : {&ws_.StringGrid1, &ws_.StringGrid2}) {
      ASSERT_GE(grid->ColCount(), 1);
      ASSERT_GE(grid->RowCount(), 1);
      ASSERT_LE(grid->ColCount(), kMaxGridSize);
      ASSERT_LE(grid->RowCount(), kMaxGridSize);
      ASSERT_LE(grid->FixedRows(), 1);
    }
    // Exact spans cover only cells that hold a text, and every exact value can be asked for.
    for (const CellGrid* grid : {&ws_.StringGrid1, &ws_.StringGrid2, &ws_.StringGrid3})
      for (int c = 0; c < grid->ColCount(); ++c)
        for (const ExactSpan& span : grid->ExactSpansOf(c))
          for (int r = span.begin; r < span.end; ++r)
            ASSERT_FALSE(grid->Cells(c, r).empty()) << c << "," << r;
    // Every exact value of the grids' first cells can be asked for, and a cell without a
    // result's value has its own text's.
    for (const CellGrid* grid : {&ws_.StringGrid1, &ws_.StringGrid2})
      for (int c = 0; c < std::min(grid->ColCount(), kAsked); ++c)
        for (int r = 0; r < std::min(grid->RowCount(), kAsked); ++r) {
          const Exact exact = CellExact(*grid, c, r);
          if (HasResultExact(*grid, c, r)) continue;
          const Exact own = ExactOfText(grid->Cells(c, r));
          ASSERT_EQ(exact.state, own.state) << c << "," << r;
          ASSERT_EQ(exact.value, own.value) << c << "," << r;
        }
    ASSERT_EQ(ws_.StringGrid3.ColCount(), 100);
    ASSERT_EQ(ws_.StringGrid3.RowCount(), 100);
    if (ws_.Memo2.visible) {
      ASSERT_EQ(ws_.Memo2.lines.size(), 40u);
    }
  }

 private:
  static constexpr int kAsked = 6;

  unsigned Pick(std::size_t n) { return static_cast<unsigned>(random_() % n); }

  // The exact values of results, as texts ("?" for none), over the grids' first cells.
  std::vector<std::string> ResultValues() const {
    std::vector<std::string> values;
    for (const CellGrid* grid : {&ws_.StringGrid1, &ws_.StringGrid2, &ws_.StringGrid3})
      for (int c = 0; c < kAsked; ++c)
        for (int r = 0; r < kAsked; ++r) {
          if (!HasResultExact(*grid, c, r)) continue;
          const Exact exact = CellExact(*grid, c, r);
          values.push_back(exact.Known() ? ExactText(exact.value) : "?");
        }
    return values;
  }

  // A result's value is its command's, read with the separator in force when it ran: a new
  // separator changes no result's value, whether or not it was asked for before.
  void ChangeSeparatorKeepingResultValues(char separator) {
    if (Pick(2) == 0) {
      SetDecimalSeparator(separator);
      return;
    }
    const std::vector<std::string> before = ResultValues();
    SetDecimalSeparator(separator);
    ASSERT_EQ(ResultValues(), before);
  }

  // A text typed again over a result's is the text's own value from then on.
  void RetypeAResult() {
    CellGrid& data = ws_.StringGrid1;
    const int c = static_cast<int>(Pick(std::min(data.ColCount(), kAsked)));
    const int r = static_cast<int>(Pick(std::min(data.RowCount(), kAsked)));
    const std::string text(data.Cells(c, r));
    data.SetCells(c, r, text);
    ASSERT_FALSE(HasResultExact(data, c, r));
  }

  void Guarded(const std::function<void()>& action) {
    try {
      action();
    } catch (const Exception&) {
      // the calculator's own errors end a handler; the error box shows them
    } catch (const std::exception& e) {
      ADD_FAILURE() << "a foreign error escaped a handler: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "something that is no error escaped a handler";
    }
  }

  std::string CellText() {
    static const std::vector<std::string> pool = {
        "0", "1", "-1", "2.5", "2,5", "-0", ".", ",", "-.", "1E4000", "-1E4000", "1E-4000",
        "1E4932", "1E-4940", "abc", "", " ", "  7  ", "\t1", "1e", "+.5", "1E5000", "Х", "один",
        "\x01\x02", "\xff\xfe", "nan", "INF", "0x10", "$10", "1 000",
        // decimals that are not exact in binary, with either separator
        "0,1", "0,3", "0,7", "2,1", "0.1", "0.3", "0.7", "2.1"};
    switch (Pick(4)) {
      case 0:
        return std::to_string(static_cast<int>(Pick(2001)) - 1000);
      case 1:
        return std::string(1 + Pick(300), static_cast<char>('0' + Pick(10)));  // long numbers
      default:
        return pool[Pick(pool.size())];
    }
  }

  std::string EditorText() {
    static const std::vector<std::string> pool = {
        "",    "0",  "-4", "00",         "$3",          "x2",
        "0x4", "-",  "1-", "1.5",        "1,5",         "abc",
        " 3",  "3 ", "+2", "2147483648", "-2147483648", std::string(10000, '9')};
    const unsigned roll = Pick(5000);
    if (roll == 0) return "99999999";  // repaired to the largest size: rare, it is slow
    if (roll < 2500) return std::to_string(1 + Pick(6));
    if (roll < 2600) return std::to_string(99 + Pick(4));  // around the product's limit
    return pool[Pick(pool.size())];
  }

  void StoreThenRecall() {
    const CellGrid& data = ws_.StringGrid1;
    if (data.ColCount() > 100 || data.RowCount() > 100) return;
    const testing::Rows stored = testing::Matrix(data);
    Button14Click(ws_);
    ws_.StringGrid1.SetCells(0, 0, "changed");
    Button8Click(ws_);
    ASSERT_EQ(testing::Matrix(ws_.StringGrid1), stored);
  }

  std::mt19937 random_;
  long clock_ = 0;
  Workspace ws_;
};

TEST(RandomSequences, InvariantsHoldAfterEveryStep) {
  unsigned first = 1, count = 3000;
  if (const char* seed = std::getenv("LINEARIUM_SEQUENCE_SEED")) {
    first = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    count = 1;
  }
  constexpr int kSteps = 60;
  long steps = 0;
  for (unsigned seed = first; seed < first + count; ++seed) {
    Sequence sequence(seed);
    for (int step = 0; step < kSteps; ++step) {
      const std::string did = sequence.Step();
      ++steps;
      sequence.CheckInvariants();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "replay with LINEARIUM_SEQUENCE_SEED=" << seed << "; step " << step << ": "
                      << did;
        SetDecimalSeparator('.');
        return;
      }
    }
  }
  SetDecimalSeparator('.');
  RecordProperty("steps", std::to_string(steps));
}

}  // namespace
}  // namespace linearium
