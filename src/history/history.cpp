#include "history/history.h"

#include <utility>

#include "workspace/workspace.h"

namespace linearium {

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
  current_.before = Capture();
  recording_ = true;
}

void History::EndStep() {
  if (!recording_) return;
  recording_ = false;
  current_.after = Capture();
  if (current_.changes.empty() && current_.before == current_.after) return;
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

void History::BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) {
  if (!recording_) return;
  const std::uint8_t index = &grid == &ws_.StringGrid1 ? 0 : &grid == &ws_.StringGrid2 ? 1 : 2;
  current_.changes.push_back({index, c, r, current_.texts.size(), old_text.size()});
  current_.texts.append(old_text);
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
}

History::Step History::Replay(Step& step, const Around& after_replay) {
  // The texts now in place become the opposite step's old texts, recorded as they are
  // replaced, so that replaying that one in turn undoes this replay.
  Step opposite;
  opposite.before = step.after;
  opposite.after = after_replay;
  opposite.changes.reserve(step.changes.size());
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    CellGrid& grid = Grid(change->grid);
    const std::string_view now = grid.Cells(change->col, change->row);
    opposite.changes.push_back(
        {change->grid, change->col, change->row, opposite.texts.size(), now.size()});
    opposite.texts.append(now);
    grid.SetCells(change->col, change->row,
                  std::string_view(step.texts).substr(change->offset, change->size));
  }
  Restore(after_replay);
  return opposite;
}

bool History::Undo() {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= step.Bytes();
  Step redo = Replay(step, step.before);
  bytes_ += redo.Bytes();
  redo_.push_back(std::move(redo));
  return true;
}

bool History::Redo() {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  bytes_ -= step.Bytes();
  Step undo = Replay(step, step.before);
  bytes_ += undo.Bytes();
  undo_.push_back(std::move(undo));
  return true;
}

}  // namespace linearium
