/*
 * Moves matrices between a grid and the Matrix that the file code reads and writes. BlockMatrix
 * copies a rectangle of cells out, row by row, for both a whole grid and a selection. LoadMatrix
 * goes the other way: it sizes the data grid through the two editors, then enters each text
 * through TypeCell.
 */
#include "files/grid_files.h"

#include <string>

#include "commands/clipboard.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "exact/typed_input.h"
#include "workspace/cell_grid.h"
#include "workspace/convert.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium::files {
namespace {

Matrix BlockMatrix(const CellGrid& grid, int first_col, int first_row, int last_col, int last_row,
                   bool fractions) {
  Matrix m;
  // Both ends are included, so rows 2 to 4 make 3; a grid with no rows arrives with last_row -1
  // and makes 0.
  m.rows = last_row - first_row + 1;
  m.cols = last_col - first_col + 1;
  m.cells.reserve(static_cast<std::size_t>(m.rows) * m.cols);
  for (int r = first_row; r <= last_row; ++r)
    for (int c = first_col; c <= last_col; ++c) {
      if (fractions) {
        const Exact exact = CellExact(grid, c, r);
        if (exact.Known()) {
          m.cells.push_back(ExactText(exact.value));
          continue;
        }
      }
      m.cells.emplace_back(grid.Cells(c, r));
    }
  return m;
}

}  // namespace

Matrix MatrixOfExtent(const CellGrid& grid, bool fractions) {
  return BlockMatrix(grid, 0, 0, grid.ColCount() - 1, grid.RowCount() - 1, fractions);
}

std::string SelectionAsLatex(const CellGrid& grid, int first_col, int first_row, int last_col,
                             int last_row) {
  const Block b = CopiedBlock(grid, {first_col, first_row, last_col, last_row});
  // Only the bytes are taken, because the LaTeX branch of WriteMatrix sets no error.
  return WriteMatrix(BlockMatrix(grid, b.first_col, b.first_row, b.last_col, b.last_row, true),
                     Format::kLatex, DecimalSeparator())
      .bytes;
}

void LoadMatrix(Workspace& ws, const Matrix& matrix) {
  // Both sizes come before the first cell is written, because each change runs the reset.
  ws.SpinEdit1.SetText(std::to_string(matrix.rows));
  ws.SpinEdit2.SetText(std::to_string(matrix.cols));
  CellGrid& data = ws.StringGrid1;
  // The grid takes column then row, Matrix::At row then column. Cells beyond either shape are
  // skipped.
  for (int c = 0; c < matrix.cols && c < data.ColCount(); ++c)
    for (int r = 0; r < matrix.rows && r < data.RowCount(); ++r)
      TypeCell(data, c, r, matrix.At(r, c));  // as typed: "1/3" is the number 1/3
  // Which way the file was read, so that a file read otherwise than meant shows at once.
  if (!matrix.read_as.empty())
    ws.ShowStatus(Say(said::kFileRead, {matrix.rows, matrix.cols, matrix.read_as}));
}

}  // namespace linearium::files
