#include "workspace/cell_grid.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace linearium {
namespace {

// Texts this long keep a block of their own: moving them when a column's block is compacted
// would cost more than the heap block saves.
constexpr std::size_t kLongText = std::size_t{1} << 15;
// The room a text is given: a quarter more than it needs.
std::uint16_t RoomFor(std::size_t length) {
  return static_cast<std::uint16_t>(length + length / 4);
}

// Up to this average length, the first text written into a column reserves room for the
// column's whole extent, so that filling a grid copies no block.
constexpr std::size_t kShortText = 64;
// Holes are gathered up once they outweigh the texts, and not for less than this.
constexpr std::size_t kCompactAtHoles = 1024;

// True when text lies inside [begin, begin + size).
bool Inside(std::string_view text, const char* begin, std::size_t size) {
  return std::less_equal<const char*>()(begin, text.data()) &&
         std::less<const char*>()(text.data(), begin + size);
}

}  // namespace

CellGrid::CellGrid(int col_count, int row_count, int fixed_rows, int fixed_cols)
    : col_count_(1), row_count_(1), fixed_rows_(fixed_rows), fixed_cols_(fixed_cols) {
  static_assert(std::is_nothrow_move_constructible_v<Column>,
                "growing the columns must move their blocks, never copy them");
  SetColCount(col_count);
  SetRowCount(row_count);
}

std::string_view CellGrid::Cells(int c, int r) const {
  if (c < 0 || r < 0 || static_cast<std::size_t>(c) >= columns_.size()) return {};
  const Column& column = columns_[c];
  if (static_cast<std::size_t>(r) >= column.places.size()) return {};
  const Slot slot = column.places[r];
  if (slot.length == kLong) return column.long_texts.find(r)->second;
  return {column.block.data() + slot.offset, slot.length};
}

void CellGrid::SetCells(int c, int r, std::string_view text) {
  if (c < 0 || r < 0) return;
  if (text.empty()) {
    // Clearing a cell that was never stored changes nothing.
    if (static_cast<std::size_t>(c) >= columns_.size()) return;
    Column& column = columns_[c];
    if (static_cast<std::size_t>(r) >= column.places.size() || column.places[r].length == 0) return;
    if (listener_ != nullptr) listener_->BeforeCellChange(*this, c, r, Cells(c, r));
    column.Clear(r);
    ++version_;
    return;
  }
  if (listener_ != nullptr) listener_->BeforeCellChange(*this, c, r, Cells(c, r));
  Column& column = StoredColumn(c, r);
  // A text taken from this very column could move while the column makes room for it.
  bool aliased = Inside(text, column.block.data(), column.block.size());
  for (const auto& [row, long_text] : column.long_texts)
    aliased = aliased || Inside(text, long_text.data(), long_text.size());
  if (aliased)
    column.Write(r, std::string(text));
  else
    column.Write(r, text);
  ++version_;
}

CellGrid::Column& CellGrid::StoredColumn(int c, int r) {
  // Inside the extent the store takes the whole extent at once; beyond it, it grows by half
  // again at least, so that writing cell by cell stays linear.
  auto room = [](std::size_t index, std::size_t stored, int extent) {
    if (index < stored) return stored;
    if (index < static_cast<std::size_t>(extent)) return static_cast<std::size_t>(extent);
    return std::max(index + 1, stored + stored / 2);
  };
  const auto column_index = static_cast<std::size_t>(c);
  const auto row_index = static_cast<std::size_t>(r);
  if (column_index >= columns_.size())
    columns_.resize(room(column_index, columns_.size(), col_count_));
  Column& column = columns_[column_index];
  if (row_index >= column.places.size())
    column.places.resize(room(row_index, column.places.size(), row_count_));
  return column;
}

void CellGrid::Column::Write(int r, std::string_view text) {
  Slot& slot = places[r];
  if (slot.length != kLong && text.size() <= slot.room) {
    // A text that fits the room of the one it replaces takes its place.
    if (slot.length == 0) ++texts;
    std::copy(text.begin(), text.end(), block.begin() + slot.offset);
    slot.length = static_cast<std::uint16_t>(text.size());
    return;
  }
  if (slot.length == 0)
    ++texts;
  else if (slot.length == kLong)
    long_texts.erase(r);
  holes += slot.room;
  slot = {};

  const std::uint16_t room = RoomFor(text.size());
  if (text.size() >= kLongText || block.size() + room > UINT32_MAX) {
    long_texts[r] = std::string(text);
    slot.length = kLong;
    return;
  }
  if (holes >= kCompactAtHoles && holes * 2 > block.size()) Compact();
  if (block.size() + room > block.capacity()) {
    const std::size_t used = block.size() - holes + room;
    const std::size_t average = used / static_cast<std::size_t>(texts);
    std::size_t reserve = std::max(block.size() + room, block.size() + block.size() / 2);
    if (average <= kShortText)
      reserve = std::max(reserve, (average + average / 8 + 1) * places.size());
    block.reserve(reserve);
  }
  slot.offset = static_cast<std::uint32_t>(block.size());
  slot.length = static_cast<std::uint16_t>(text.size());
  slot.room = room;
  block.insert(block.end(), text.begin(), text.end());
  block.resize(block.size() + (room - text.size()));
}

void CellGrid::Column::Clear(int r) {
  Slot& slot = places[r];
  if (slot.length == kLong) long_texts.erase(r);
  holes += slot.room;
  slot = {};
  if (--texts == 0) Release();
}

void CellGrid::Column::Release() {
  // An empty column gives all its memory back.
  std::vector<Slot>().swap(places);
  std::vector<char>().swap(block);
  long_texts.clear();
  holes = 0;
  texts = 0;
}

void CellGrid::Column::Compact() {
  const std::size_t used = block.size() - holes;
  std::vector<char> packed;
  packed.reserve(used + used / 2);  // room to go on appending without growing at once
  for (Slot& slot : places) {
    if (slot.room == 0) continue;
    const auto from = block.begin() + slot.offset;
    slot.offset = static_cast<std::uint32_t>(packed.size());
    packed.insert(packed.end(), from, from + slot.room);
  }
  block = std::move(packed);
  holes = 0;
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

CellGrid::Column CellGrid::TakeColumn(int c) {
  ++version_;
  if (c < 0 || static_cast<std::size_t>(c) >= columns_.size()) return {};
  return std::exchange(columns_[c], Column{});
}

void CellGrid::PutColumn(int c, Column column) {
  ++version_;
  if (c < 0) return;
  if (static_cast<std::size_t>(c) >= columns_.size()) columns_.resize(c + 1);
  columns_[c] = std::move(column);
}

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
      ++version_;
      if (listener_ != nullptr && listener_->TakeClearedColumn(*this, static_cast<int>(c)))
        continue;
      if (listener_ != nullptr)
        for (std::size_t r = 0; r < column.places.size(); ++r)
          if (column.places[r].length != 0)
            listener_->BeforeCellChange(*this, static_cast<int>(c), static_cast<int>(r),
                                        Cells(static_cast<int>(c), static_cast<int>(r)));
      column.Release();  // the block covers every text the column holds
      continue;
    }
    for (int r = 0; r < rows && column.texts > 0; ++r) {
      if (column.places[r].length == 0) continue;
      if (listener_ != nullptr)
        listener_->BeforeCellChange(*this, static_cast<int>(c), r, Cells(static_cast<int>(c), r));
      column.Clear(r);
      ++version_;
    }
  }
}

void CopyCells(const CellGrid& from, CellGrid& to, int cols, int rows) {
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) to.SetCells(c, r, from.Cells(c, r));
}

void MoveCells(CellGrid& from, CellGrid& to, int cols, int rows) {
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      to.SetCells(c, r, from.Cells(c, r));
      from.SetCells(c, r, "");
    }
}

}  // namespace linearium
