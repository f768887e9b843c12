#pragma once

#include <cstdint>
#include <string_view>

#include "workspace/cell_column.h"

namespace linearium {

class CellGrid;

// Told of every text about to change in a grid, with the text the cell holds before the
// change; the undo history listens so. Not told of extents.
class CellChangeListener {
 public:
  virtual void BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) = 0;
  // The exact spans of column c are about to change; ExactSpansOf(c) still gives them.
  virtual void BeforeExactChange(const CellGrid& grid, int c) = 0;
  // Column c was taken out whole, texts and spans; the grid's column is now empty.
  virtual void ColumnTaken(const CellGrid& grid, int c, const ColumnSnapshot& column) = 0;

 protected:
  ~CellChangeListener() = default;
};

// A grid of cell texts used through its extent (ColCount x RowCount). Texts are stored apart
// from the extent: shrinking keeps the texts that fall outside, growing shows them again, and
// a cell outside the extent can be written. Writing "" clears a cell, as do ClearBlock,
// ClearColumnKeeping and taking a column out.
//
// Beside its text a cell may have an exact span: the exact value of the command result it
// holds. Any change of the cell's text drops it.
class CellGrid {
 public:
  using Column = CellColumn;
  using Slot = CellColumn::Slot;
  static constexpr std::uint16_t kLong = CellColumn::kLong;

  CellGrid(int col_count, int row_count, int fixed_rows = 0, int fixed_cols = 0);

  // "" when the cell was never written or was cleared. The view is valid until this grid is
  // next written or cleared.
  std::string_view Cells(int c, int r) const;
  // "" clears the cell. Indices count from 0 and may lie outside the extent; a negative
  // index writes nothing. The text may be a view of another cell of this same grid.
  void SetCells(int c, int r, std::string_view text);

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

  // The listener told of every text change from now on; nullptr for none.
  void SetListener(CellChangeListener* listener) { listener_ = listener; }

  // The stored column c, or nullptr when nothing was ever written there.
  const Column* StoredColumnAt(int c) const;
  // Column c as it is now, for keeps: taken out whole when rows 0..rows-1 cover every row it
  // stores (the grid's column is then empty and the listener told), otherwise copied and
  // then cleared over rows 0..rows-1. Either way the rows end up cleared.
  ColumnSnapshot ClearColumnKeeping(int c, int rows);
  // Column c taken out whole, telling the listener; the grid's column is empty after.
  ColumnSnapshot TakeColumnShared(int c);
  // A column moved out whole, telling no one (the undo history swaps columns so).
  Column TakeColumn(int c);
  // Puts a column back in its place, which must hold no text; a shared one is copied.
  void PutColumn(int c, Column column);
  void PutColumn(int c, ColumnSnapshot column);

  const ExactSpans& ExactSpansOf(int c) const;
  // Links rows begin..end-1 of column c to the given spans (each inside that range, rows as
  // they are), replacing what spans covered those rows; the listener is told first.
  void LinkExact(int c, int begin, int end, const ExactSpans& spans);

  // For the undo history only: a text written or a column's spans set, telling no one and
  // keeping the spans as they are.
  void RestoreCell(int c, int r, std::string_view text);
  void RestoreExactSpans(int c, ExactSpans spans);

  // Sets the extent and the heading row as they were, for the undo history only: the counts'
  // own rules (a heading row, once lost, never comes back) are for commands, not for undo.
  void RestoreShape(int cols, int rows, int fixed_rows);

 private:
  Column& StoredColumn(int c, int r);
  void WriteText(Column& column, int r, std::string_view text);
  // Tells the listener and drops row r's exact value, if it has one.
  void DropExact(Column& column, int c, int r);
  // Clears rows 0..rows-1 of column c cell by cell, telling the listener of each.
  void ClearRows(Column& column, int c, int rows);

  int col_count_;
  int row_count_;
  int fixed_rows_;
  int fixed_cols_;
  std::vector<Column> columns_;  // every column ever written, independent of the extent
  std::uint64_t version_ = 0;
  CellChangeListener* listener_ = nullptr;
};

// The texts of columns 0..cols-1, rows 0..rows-1, written into the same cells of another grid
// with their exact values, column by column. Moving clears each source cell right after its
// text is written.
void CopyCells(const CellGrid& from, CellGrid& to, int cols, int rows);
void MoveCells(CellGrid& from, CellGrid& to, int cols, int rows);

}  // namespace linearium
