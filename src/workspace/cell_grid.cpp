/*
 * Keeps cell texts in columns that grow on demand, independently of the extent. An ordinary write
 * tells the listener while the old text is still readable, then drops the row's exact value and
 * changes the text. A column taken out whole is instead reported after it has left. The Restore
 * functions, TakeColumn and PutColumn bypass the listener, so undo can put a state back without
 * being told of its own changes. Whole columns are moved where possible and copied when rows must
 * stay behind or a snapshot has other holders.
 */
#include "workspace/cell_grid.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <type_traits>
#include <utility>

namespace linearium {
namespace {

// True when text lies inside [begin, begin + size).
bool Inside(std::string_view text, const char* begin, std::size_t size) {
  // The std function objects order any two pointers, while a plain < between unrelated blocks has
  // no specified result.
  return std::less_equal<const char*>()(begin, text.data()) &&
         std::less<const char*>()(text.data(), begin + size);
}

}  // namespace

CellGrid::CellGrid(int col_count, int row_count, int fixed_rows, int fixed_cols)
    : col_count_(1), row_count_(1), fixed_rows_(fixed_rows), fixed_cols_(fixed_cols) {
  static_assert(std::is_nothrow_move_constructible_v<Column>,
                "growing the columns must move their blocks, never copy them");
  // The setters run once the fixed counts are in place, so they can lower them: 1 row with 1 fixed
  // row ends with 0 fixed rows.
  SetColCount(col_count);
  SetRowCount(row_count);
}

std::string_view CellGrid::Cells(int c, int r) const {
  if (c < 0 || r < 0 || static_cast<std::size_t>(c) >= columns_.size()) return {};
  return columns_[c].Text(r);
}

void CellGrid::SetCells(int c, int r, std::string_view text) {
  if (c < 0 || r < 0) return;
  if (text.empty()) {
    // Clearing a cell that was never stored changes nothing.
    if (static_cast<std::size_t>(c) >= columns_.size()) return;
    Column& column = columns_[c];
    if (static_cast<std::size_t>(r) >= column.places.size() || column.places[r].length == 0) return;
    if (listener_ != nullptr) listener_->BeforeCellChange(*this, c, r, Cells(c, r));
    DropExact(column, c, r);
    column.Clear(r);
    ++version_;
    return;
  }
  if (listener_ != nullptr) listener_->BeforeCellChange(*this, c, r, Cells(c, r));
  // This may resize columns_, but a moved column hands over its heap memory, so a text viewed in
  // another column of this grid stays readable.
  Column& column = StoredColumn(c, r);
  DropExact(column, c, r);
  WriteText(column, r, text);
  ++version_;
}

void CellGrid::WriteText(Column& column, int r, std::string_view text) {
  // A text taken from this very column could move while the column makes room for it.
  bool aliased = Inside(text, column.block.data(), column.block.size());
  // A long text lives outside the block and is erased before its replacement is stored, so a view
  // of it needs the copy too.
  for (const auto& [row, long_text] : column.long_texts)
    aliased = aliased || Inside(text, long_text.data(), long_text.size());
  if (aliased)
    column.Write(r, std::string(text));
  else
    column.Write(r, text);
}

void CellGrid::DropExact(Column& column, int c, int r) {
  if (column.exact.empty() || column.SpanAt(r) == nullptr) return;
  if (listener_ != nullptr) listener_->BeforeExactChange(*this, c);
  column.DropExact(r);
}

void CellGrid::RestoreCell(int c, int r, std::string_view text) {
  if (c < 0 || r < 0) return;
  ++version_;
  if (!text.empty()) {
    WriteText(StoredColumn(c, r), r, text);
    return;
  }
  if (static_cast<std::size_t>(c) >= columns_.size()) return;
  Column& column = columns_[c];
  // Clear counts down texts without checking the cell; called for an empty row of a column with
  // one text, it would release the column and lose that text.
  if (static_cast<std::size_t>(r) < column.places.size() && column.places[r].length != 0)
    column.Clear(r);
}

CellGrid::Column& CellGrid::StoredColumn(int c, int r) {
  // Inside the extent the store takes the whole extent at once; beyond it, it grows by half
  // again at least, so that writing cell by cell stays linear.
  auto room = [](std::size_t index, std::size_t stored, int extent) {
    // With an extent of 100 and 40 stored, index 50 gives 100. With 100 stored, index 100 gives
    // 150 and index 400 gives 401.
    if (index < stored) return stored;
    if (index < static_cast<std::size_t>(extent)) return static_cast<std::size_t>(extent);
    return std::max(index + 1, stored + stored / 2);
  };
  const auto column_index = static_cast<std::size_t>(c);
  const auto row_index = static_cast<std::size_t>(r);
  if (column_index >= columns_.size())
    columns_.resize(room(column_index, columns_.size(), col_count_));
  // Bound only after the resize, which may relocate the columns; the returned reference likewise
  // lasts until columns_ next grows.
  Column& column = columns_[column_index];
  if (row_index >= column.places.size())
    column.places.resize(room(row_index, column.places.size(), row_count_));
  return column;
}

void CellGrid::SetColCount(int n) {
  if (n <= 0) n = 1;
  if (n <= fixed_cols_) fixed_cols_ = n - 1;
  col_count_ = n;
  ++version_;
}

void CellGrid::SetRowCount(int n) {
  if (n <= 0) n = 1;
  if (n <= fixed_rows_) fixed_rows_ = n - 1;
  row_count_ = n;
  ++version_;
}

const CellGrid::Column* CellGrid::StoredColumnAt(int c) const {
  if (c < 0 || static_cast<std::size_t>(c) >= columns_.size()) return nullptr;
  return &columns_[c];
}

CellGrid::Column CellGrid::TakeColumn(int c) {
  ++version_;
  if (c < 0 || static_cast<std::size_t>(c) >= columns_.size()) return {};
  // A plain move would leave the old texts and holes counts beside an emptied block; exchange puts
  // a fresh column in the slot.
  return std::exchange(columns_[c], Column{});
}

ColumnSnapshot CellGrid::TakeColumnShared(int c) {
  const Column* stored = StoredColumnAt(c);
  // A column with spans but no texts still counts as content; one with neither yields an empty
  // snapshot and no notice.
  if (stored == nullptr || (stored->texts == 0 && stored->exact.empty())) return MakeSnapshot({});
  ColumnSnapshot taken = MakeSnapshot(TakeColumn(c));
  if (listener_ != nullptr) listener_->ColumnTaken(*this, c, taken);
  return taken;
}

ColumnSnapshot CellGrid::ClearColumnKeeping(int c, int rows) {
  const Column* stored = StoredColumnAt(c);
  // A column storing 50 rows is moved out whole for rows = 80; for rows = 20 it is copied and rows
  // 20 to 49 stay.
  if (stored != nullptr && static_cast<std::size_t>(rows) >= stored->places.size())
    return TakeColumnShared(c);
  // The copy must precede ClearRows, and it holds the whole column, not just the rows being
  // cleared.
  ColumnSnapshot kept = MakeSnapshot(stored != nullptr ? *stored : Column{});
  if (stored != nullptr) ClearRows(columns_[c], c, rows);
  return kept;
}

void CellGrid::PutColumn(int c, Column column) {
  ++version_;
  if (c < 0) return;
  if (static_cast<std::size_t>(c) >= columns_.size()) columns_.resize(c + 1);
  columns_[c] = std::move(column);
}

void CellGrid::PutColumn(int c, ColumnSnapshot column) {
  // The parameter is itself a holder, so a count of 1 means the caller moved its snapshot in and
  // nobody else can see the column being emptied.
  if (column.use_count() == 1) {
    // The last holder (the column was made mutable by MakeSnapshot).
    PutColumn(c, std::move(const_cast<Column&>(*column)));
    return;
  }
  PutColumn(c, Column(*column));
}

const ExactSpans& CellGrid::ExactSpansOf(int c) const {
  static const ExactSpans kNone;
  const Column* column = StoredColumnAt(c);
  return column != nullptr ? column->exact : kNone;
}

void CellGrid::LinkExact(int c, int begin, int end, const ExactSpans& spans) {
  if (c < 0 || begin >= end) return;
  const ExactSpans& old = ExactSpansOf(c);
  if (old.empty() && spans.empty()) return;
  // For rows 10 to 19, begin is 10 and end is 20: old spans below 10 come first, then the given
  // ones, then old spans from 20 on.
  ExactSpans next = SpansWithin(old, INT_MIN, begin);
  next.insert(next.end(), spans.begin(), spans.end());
  const ExactSpans after = SpansWithin(old, end, INT_MAX);
  next.insert(next.end(), after.begin(), after.end());
  // An unchanged list sends no notice and leaves the version alone.
  if (next == old) return;
  if (listener_ != nullptr) listener_->BeforeExactChange(*this, c);
  RestoreExactSpans(c, std::move(next));
}

void CellGrid::RestoreExactSpans(int c, ExactSpans spans) {
  if (c < 0) return;
  ++version_;
  if (static_cast<std::size_t>(c) >= columns_.size()) {
    if (spans.empty()) return;
    columns_.resize(c + 1);
  }
  columns_[c].exact = std::move(spans);
}

// Shrinking 5 rows with 1 fixed to a single row leaves 0 fixed, and SetRowCount(5) would not raise
// it again, so the counts are assigned directly.
void CellGrid::RestoreShape(int cols, int rows, int fixed_rows) {
  col_count_ = cols;
  row_count_ = rows;
  fixed_rows_ = fixed_rows;
  ++version_;
}

void CellGrid::ClearBlock(int cols, int rows) {
  if (cols <= 0 || rows <= 0) return;
  const std::size_t last = std::min(static_cast<std::size_t>(cols), columns_.size());
  for (std::size_t c = 0; c < last; ++c) {
    Column& column = columns_[c];
    if (column.texts == 0) continue;
    if (static_cast<std::size_t>(rows) >= column.places.size()) {
      // The block covers every text the column holds.
      ++version_;
      // With a listener the column becomes a snapshot it can keep; without one, its memory is
      // simply given back.
      if (listener_ != nullptr)
        TakeColumnShared(static_cast<int>(c));
      else
        column.Release();
      continue;
    }
    ClearRows(column, static_cast<int>(c), rows);
  }
}

void CellGrid::ClearRows(Column& column, int c, int rows) {
  // The texts test also guards the access below: clearing the last text releases places, so
  // reading another row would run past its end.
  for (int r = 0; r < rows && column.texts > 0; ++r) {
    if (column.places[r].length == 0) continue;
    if (listener_ != nullptr) listener_->BeforeCellChange(*this, c, r, Cells(c, r));
    DropExact(column, c, r);
    column.Clear(r);
    ++version_;
  }
}

void CopyCells(const CellGrid& from, CellGrid& to, int cols, int rows) {
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) to.SetCells(c, r, from.Cells(c, r));
    const ExactSpans spans = SpansWithin(from.ExactSpansOf(c), 0, rows);
    // Linked after the texts, because SetCells drops the exact value of each row it changes.
    if (!spans.empty()) to.LinkExact(c, 0, rows, spans);
  }
}

void MoveCells(CellGrid& from, CellGrid& to, int cols, int rows) {
  for (int c = 0; c < cols; ++c) {
    // Taken before the loop, since clearing the source cells drops their spans.
    const ExactSpans spans = SpansWithin(from.ExactSpansOf(c), 0, rows);
    for (int r = 0; r < rows; ++r) {
      to.SetCells(c, r, from.Cells(c, r));
      from.SetCells(c, r, "");
    }
    if (!spans.empty()) to.LinkExact(c, 0, rows, spans);
  }
}

}  // namespace linearium
