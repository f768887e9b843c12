#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace linearium {

// A grid of cell texts used through its extent (ColCount x RowCount). Texts are stored apart
// from the extent: shrinking keeps the texts that fall outside, growing shows them again, and
// a cell outside the extent can be written. Only writing "" clears a cell.
class CellGrid {
 public:
  CellGrid(int col_count, int row_count, int fixed_rows = 0, int fixed_cols = 0);

  // "" when the cell was never written or was cleared.
  const std::string& Cells(int c, int r) const;
  // "" clears the cell. Indices count from 0 and may lie outside the extent.
  void SetCells(int c, int r, std::string text);

  int ColCount() const { return col_count_; }
  int RowCount() const { return row_count_; }
  // A count of 0 or less becomes 1; a count not above the fixed count in that direction
  // lowers the fixed count to count - 1 (a heading row, once lost, never comes back).
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedRows() const { return fixed_rows_; }
  int FixedCols() const { return fixed_cols_; }

  // Changes whenever a text is written or cleared or the extent is set, so that a view can
  // tell cheaply whether it must show the grid again.
  std::uint64_t Version() const { return version_; }

  // Clears every cell of columns 0..cols-1, rows 0..rows-1, at a cost that follows the texts
  // held, not the size of the block.
  void ClearBlock(int cols, int rows);

 private:
  void Reserve(int c, int r);

  int col_count_;
  int row_count_;
  int fixed_rows_;
  int fixed_cols_;
  // Column-major store of every cell ever written, independent of the extent.
  int stored_cols_ = 0;
  int stored_rows_ = 0;
  std::vector<std::string> texts_;
  std::vector<int> texts_in_column_;  // how many cells of each stored column hold a text
  std::uint64_t version_ = 0;
};

}  // namespace linearium
