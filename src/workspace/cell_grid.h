#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace linearium {

class CellGrid;

// Told of every text about to change in a grid, with the text the cell holds before the
// change; the undo history listens so. Not told of extents.
class CellChangeListener {
 public:
  virtual void BeforeCellChange(const CellGrid& grid, int c, int r, std::string_view old_text) = 0;
  // A whole column of texts is about to be cleared. The listener may take the column out
  // (TakeColumn) and return true, or return false and be told of each text instead.
  virtual bool TakeClearedColumn(CellGrid& grid, int c) = 0;

 protected:
  ~CellChangeListener() = default;
};

// A grid of cell texts used through its extent (ColCount x RowCount). Texts are stored apart
// from the extent: shrinking keeps the texts that fall outside, growing shows them again, and
// a cell outside the extent can be written. Only writing "" clears a cell.
//
// Each column keeps its texts end to end in one block, found through 8 bytes per cell; no
// cell has a heap block of its own, save texts too long to be worth moving around.
class CellGrid {
 public:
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
  // A column's texts, moved out whole (the undo history keeps them so, without copying).
  struct Column;
  Column TakeColumn(int c);
  // Puts a column taken out back in its place, which must hold no text.
  void PutColumn(int c, Column column);

  // Sets the extent and the heading row as they were, for the undo history only: the counts'
  // own rules (a heading row, once lost, never comes back) are for commands, not for undo.
  void RestoreShape(int cols, int rows, int fixed_rows);

 public:
  // Where a cell's text lies in its column's block: length bytes used of room bytes kept for
  // it, so that a text rewritten a little longer (a sign, a digit) still fits in place. A
  // length of kLong marks a text kept on its own.
  struct Slot {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
    std::uint16_t room = 0;
  };
  static constexpr std::uint16_t kLong = UINT16_MAX;

  struct Column {
    std::vector<Slot> places;  // one per stored row
    std::vector<char> block;   // the texts' rooms end to end, with holes left by rewrites
    std::size_t holes = 0;     // bytes of the block that are no cell's room
    int texts = 0;             // cells holding a text
    std::map<int, std::string> long_texts;  // by row

    void Write(int r, std::string_view text);
    void Clear(int r);
    void Release();
    void Compact();
  };

 private:
  Column& StoredColumn(int c, int r);

  int col_count_;
  int row_count_;
  int fixed_rows_;
  int fixed_cols_;
  std::vector<Column> columns_;  // every column ever written, independent of the extent
  std::uint64_t version_ = 0;
  CellChangeListener* listener_ = nullptr;
};

// The texts of columns 0..cols-1, rows 0..rows-1, written into the same cells of another grid,
// column by column. Moving clears each source cell right after its text is written.
void CopyCells(const CellGrid& from, CellGrid& to, int cols, int rows);
void MoveCells(CellGrid& from, CellGrid& to, int cols, int rows);

}  // namespace linearium
