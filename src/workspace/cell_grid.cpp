#include "workspace/cell_grid.h"

#include <algorithm>
#include <utility>

namespace linearium {
namespace {
const std::string kEmpty;

// Clearing gives the memory of a long text back, which assigning "" would keep.
void Clear(std::string& cell) { std::string().swap(cell); }
}  // namespace

CellGrid::CellGrid(int col_count, int row_count, int fixed_rows, int fixed_cols)
    : col_count_(1), row_count_(1), fixed_rows_(fixed_rows), fixed_cols_(fixed_cols) {
  SetColCount(col_count);
  SetRowCount(row_count);
}

const std::string& CellGrid::Cells(int c, int r) const {
  if (c < 0 || r < 0 || c >= stored_cols_ || r >= stored_rows_) return kEmpty;
  return texts_[static_cast<std::size_t>(c) * stored_rows_ + r];
}

void CellGrid::SetCells(int c, int r, std::string text) {
  if (c < 0 || r < 0) return;
  if (c >= stored_cols_ || r >= stored_rows_) {
    if (text.empty()) return;  // clearing a cell that was never stored changes nothing
    Reserve(c, r);
  }
  ++version_;
  std::string& cell = texts_[static_cast<std::size_t>(c) * stored_rows_ + r];
  texts_in_column_[c] += static_cast<int>(!text.empty()) - static_cast<int>(!cell.empty());
  if (text.empty())
    Clear(cell);
  else
    cell = std::move(text);
}

void CellGrid::Reserve(int c, int r) {
  // Grow by half again at least, so that writing cell by cell stays linear.
  const int cols =
      c < stored_cols_ ? stored_cols_ : std::max(c + 1, stored_cols_ + stored_cols_ / 2);
  const int rows =
      r < stored_rows_ ? stored_rows_ : std::max(r + 1, stored_rows_ + stored_rows_ / 2);
  if (rows == stored_rows_) {
    texts_.resize(static_cast<std::size_t>(cols) * rows);
  } else {
    std::vector<std::string> grown(static_cast<std::size_t>(cols) * rows);
    for (int i = 0; i < stored_cols_; ++i)
      for (int j = 0; j < stored_rows_; ++j)
        grown[static_cast<std::size_t>(i) * rows + j] =
            std::move(texts_[static_cast<std::size_t>(i) * stored_rows_ + j]);
    texts_ = std::move(grown);
  }
  texts_in_column_.resize(cols);
  stored_cols_ = cols;
  stored_rows_ = rows;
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

void CellGrid::ClearBlock(int cols, int rows) {
  cols = std::min(cols, stored_cols_);
  rows = std::min(rows, stored_rows_);
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows && texts_in_column_[c] > 0; ++r) {
      std::string& cell = texts_[static_cast<std::size_t>(c) * stored_rows_ + r];
      if (cell.empty()) continue;
      Clear(cell);
      --texts_in_column_[c];
      ++version_;
    }
  }
}

}  // namespace linearium
