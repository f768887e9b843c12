#include "history/history.h"

#include <utility>

#include "exact/exact_source.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// A record's tag: the grid's index, with one of these marks for a record that stands for a
// whole column or a column's exact spans (its row is then their place in the step).
constexpr std::uint8_t kWholeColumn = 0x80;
constexpr std::uint8_t kExactSpans = 0x40;
constexpr std::uint8_t kGridBits = 0x3F;

}  // namespace

History::History(Workspace& ws) : ws_(ws) {
  for (std::uint8_t i = 0; i < 3; ++i) Grid(i).SetListener(this);
}

History::~History() {
  for (std::uint8_t i = 0; i < 3; ++i) Grid(i).SetListener(nullptr);
}

CellGrid& History::Grid(std::uint8_t index) {
  return index == 0 ? ws_.StringGrid1 : index == 1 ? ws_.StringGrid2 : ws_.StringGrid3;
}

void History::BeginStep() {
  current_ = Step{};
  touched_ = {};
  current_.before = Capture();
  recording_ = true;
}

void History::EndStep() {
  if (!recording_) return;
  recording_ = false;
  current_.after = Capture();
  if (ChangedNothing(current_)) {
    current_ = Step{};
    ws_.labels_written = false;
    return;
  }
  // Which grids the step changed tells whether the results still belong to the data.
  auto changed = [&](std::uint8_t i) {
    return touched_[i] || !(current_.after.shapes[i] == current_.before.shapes[i]);
  };
  ws_.NoteStepChanged(changed(0), changed(1));
  current_.after.results_stale = ws_.results_stale;
  current_.after.result_column_labels = ws_.result_column_labels;
  for (const Step& step : redo_) bytes_ -= step.Bytes();
  redo_.clear();
  if (current_.Bytes() > kMaxBytes) {
    // Larger than the whole history may be: it clears the history and cannot be undone.
    undo_.clear();
    bytes_ = 0;
    current_ = Step{};
    return;
  }
  bytes_ += current_.Bytes();
  undo_.push_back(std::move(current_));
  current_ = Step{};
  Trim();
}

void History::Trim() {
  while (!undo_.empty() && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= undo_.front().Bytes();
    undo_.pop_front();
  }
}

std::uint8_t History::IndexOf(const CellGrid& grid) const {
  return &grid == &ws_.StringGrid1 ? 0 : &grid == &ws_.StringGrid2 ? 1 : 2;
}

bool History::TakenInStep(std::uint8_t index, int c) const {
  const std::vector<bool>& taken = current_.taken[index];
  return c >= 0 && static_cast<std::size_t>(c) < taken.size() && taken[c];
}

void History::BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) {
  if (!recording_) return;
  const std::uint8_t index = IndexOf(grid);
  touched_[index] = true;
  if (TakenInStep(index, c)) return;
  current_.changes.Append(index, c, r, old_text);
}

bool History::Mark(std::vector<bool>& marks, int c) {
  if (static_cast<std::size_t>(c) >= marks.size()) marks.resize(c + 1);
  if (marks[c]) return false;
  marks[c] = true;
  return true;
}

void History::ColumnTaken(const CellGrid& grid, int c, const ColumnSnapshot& column) {
  if (!recording_ || c < 0) return;
  const std::uint8_t index = IndexOf(grid);
  touched_[index] = true;
  if (Mark(current_.taken[index], c)) KeepColumn(current_, index, c, column);
}

void History::KeepColumn(Step& step, std::uint8_t index, int c, ColumnSnapshot column) {
  const auto place = static_cast<int>(step.columns.size());
  step.column_bytes += column->Bytes();
  step.columns.push_back(std::move(column));
  step.changes.Append(index | kWholeColumn, c, place, {});
}

void History::BeforeExactChange(const CellGrid& grid, int c) {
  if (!recording_ || c < 0) return;
  const std::uint8_t index = IndexOf(grid);
  touched_[index] = true;
  // The spans before the step's first change of them are the ones undo puts back.
  if (TakenInStep(index, c) || !Mark(current_.spans_kept[index], c)) return;
  KeepSpans(current_, index, c, grid.ExactSpansOf(c));
}

void History::KeepSpans(Step& step, std::uint8_t index, int c, ExactSpans spans) {
  const auto place = static_cast<int>(step.spans.size());
  step.column_bytes += spans.size() * sizeof(ExactSpan);
  step.spans.push_back(std::move(spans));
  step.changes.Append(index | kExactSpans, c, place, {});
}

History::Around History::Capture() const {
  Around around;
  const CellGrid* grids[] = {&ws_.StringGrid1, &ws_.StringGrid2, &ws_.StringGrid3};
  for (int i = 0; i < 3; ++i)
    around.shapes[i] = {grids[i]->ColCount(), grids[i]->RowCount(), grids[i]->FixedRows()};
  around.rows_editor = ws_.SpinEdit1.Text();
  around.cols_editor = ws_.SpinEdit2.Text();
  around.pending = ws_.PendingOperation;
  around.status = ws_.Memo1.text;
  around.help_visible = ws_.Memo2.visible;
  around.help_lines = ws_.Memo2.lines;
  around.results_stale = ws_.results_stale;
  around.result_column_labels = ws_.result_column_labels;
  return around;
}

void History::Restore(const Around& around) {
  for (std::uint8_t i = 0; i < 3; ++i) {
    const Shape& shape = around.shapes[i];
    Grid(i).RestoreShape(shape.cols, shape.rows, shape.fixed_rows);
  }
  ws_.SpinEdit1.RestoreText(around.rows_editor);
  ws_.SpinEdit2.RestoreText(around.cols_editor);
  ws_.PendingOperation = around.pending;
  ws_.Memo1.text = around.status;
  ws_.Memo2.visible = around.help_visible;
  ws_.Memo2.lines = around.help_lines;
  ws_.results_stale = around.results_stale;
  ws_.result_column_labels = around.result_column_labels;
}

History::Step History::Replay(Step& step, const Around& after_replay) {
  // The texts now in place become the opposite step's old texts, recorded as they are
  // replaced, so that replaying that one in turn undoes this replay. Texts are put back
  // without touching exact spans: the spans a step changed are put back whole from the
  // record of each column, whatever order the texts come in, and the spans now in place are
  // kept first for the opposite step.
  Step opposite;
  opposite.before = step.after;
  opposite.after = after_replay;
  step.changes.VisitBackward([&](std::uint8_t index, int col, int, std::string_view) {
    if (index & kExactSpans)
      KeepSpans(opposite, index & kGridBits, col, Grid(index & kGridBits).ExactSpansOf(col));
    return true;
  });
  step.changes.VisitBackward([&](std::uint8_t index, int col, int row, std::string_view old) {
    CellGrid& grid = Grid(index & kGridBits);
    if (index & kExactSpans) {
      grid.RestoreExactSpans(col, std::move(step.spans[row]));
      return true;
    }
    if (index & kWholeColumn) {
      // The column in place and the one kept change places, both ways alike.
      KeepColumn(opposite, index & kGridBits, col, MakeSnapshot(grid.TakeColumn(col)));
      grid.PutColumn(col, std::move(step.columns[row]));
      return true;
    }
    opposite.changes.Append(index, col, row, grid.Cells(col, row));
    grid.RestoreCell(col, row, old);
    return true;
  });
  Restore(after_replay);
  return opposite;
}

bool History::ChangedNothing(const Step& step) {
  if (!(step.before == step.after)) return false;
  // Each cell's first record holds what it was before the step; a later record of the same
  // cell holds a text in between, which makes the check keep a step that changed a cell and
  // changed it back: it may keep a step too many, never drop one that changed something.
  static const CellColumn kEmpty;
  return step.changes.VisitBackward([&](std::uint8_t tag, int col, int row, std::string_view old) {
    const CellGrid& grid = Grid(tag & kGridBits);
    if (tag & kExactSpans) return SameSpans(step.spans[row], grid.ExactSpansOf(col));
    if (tag & kWholeColumn) {
      const CellColumn* now = grid.StoredColumnAt(col);
      return SameCells(*step.columns[row], now != nullptr ? *now : kEmpty);
    }
    return grid.Cells(col, row) == old;
  });
}

bool History::ReverseLast(std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  bytes_ -= step.Bytes();
  Step opposite = Replay(step, step.before);
  bytes_ += opposite.Bytes();
  to.push_back(std::move(opposite));
  return true;
}

bool History::Undo() { return ReverseLast(undo_, redo_); }
bool History::Redo() { return ReverseLast(redo_, undo_); }

}  // namespace linearium
