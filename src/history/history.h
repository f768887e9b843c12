#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "history/change_log.h"
#include "workspace/cell_grid.h"

namespace linearium {

struct Workspace;

// Undo and redo of the steps that change the workspace. A step is recorded as what it changed
// at the cell store: each old text in the order of the changes, each column it cleared whole
// (moved in, not copied), and the exact spans of each column before it first changed them;
// and as the small state around them (extents, editors, the waiting operation, the status
// line, the help panel). So recording costs what the step changed, never the extents. Undo
// puts the state before the step back, redo the state after it; neither runs a handler.
class History : private CellChangeListener {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;

  explicit History(Workspace& ws);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Around one step. A step after which every text, exact value and the state around them
  // are as before is not kept (its check costs what the step recorded); a step kept drops
  // what could have been redone.
  void BeginStep();
  void EndStep();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // False when there is nothing to undo (redo).
  bool Undo();
  bool Redo();

  std::size_t Steps() const { return undo_.size(); }
  // The bytes the history holds: recorded texts and their places.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Shape {
    int cols, rows, fixed_rows;
    bool operator==(const Shape&) const = default;
  };
  // What a step changes besides cell texts.
  struct Around {
    std::array<Shape, 3> shapes;
    std::string rows_editor, cols_editor, pending, status;
    bool help_visible, results_stale;
    std::vector<std::string> result_column_labels;
    std::vector<std::string> help_lines;
    bool operator==(const Around&) const = default;
  };
  struct Step {
    ChangeLog changes;
    // Columns a step cleared whole, kept as they were (moved, not copied); the log marks
    // where each was taken.
    std::vector<ColumnSnapshot> columns;
    std::size_t column_bytes = 0;
    // The exact spans of each column whose spans the step changed, as they were before the
    // first change; the log marks where.
    std::vector<ExactSpans> spans;
    // Per grid and column, whether its spans are kept already, and whether it was taken whole:
    // undo puts that column back whole, so nothing the step does to it afterwards needs
    // recording.
    std::array<std::vector<bool>, 3> spans_kept, taken;
    Around before, after;
    std::size_t Bytes() const { return changes.Bytes() + column_bytes; }
  };

  void BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) override;
  void BeforeExactChange(const CellGrid& grid, int c) override;
  void ColumnTaken(const CellGrid& grid, int c, const ColumnSnapshot& column) override;
  static void KeepColumn(Step& step, std::uint8_t index, int c, ColumnSnapshot column);
  static void KeepSpans(Step& step, std::uint8_t index, int c, ExactSpans spans);
  std::uint8_t IndexOf(const CellGrid& grid) const;
  bool TakenInStep(std::uint8_t index, int c) const;
  // Marks column c; false when it was marked already.
  static bool Mark(std::vector<bool>& marks, int c);
  Around Capture() const;
  void Restore(const Around& around);
  // Puts each change's old text (and exact spans) back, last change first, and returns the
  // step that redoes it.
  Step Replay(Step& step, const Around& after_replay);
  CellGrid& Grid(std::uint8_t index);
  // True when every record of the step finds its cell, column or spans as it was before.
  bool ChangedNothing(const Step& step);
  // Replays the last step of from, putting back its state before, and keeps the step that
  // reverses that replay on the other side: undo goes from the undo side to the redo side.
  bool ReverseLast(std::deque<Step>& from, std::deque<Step>& to);
  void Trim();

  Workspace& ws_;
  bool recording_ = false;
  std::array<bool, 3> touched_{};  // per grid, whether the step recording changed a cell
  Step current_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::size_t bytes_ = 0;
};

}  // namespace linearium
