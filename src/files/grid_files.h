#pragma once

#include "files/matrix_file.h"

namespace linearium {

class CellGrid;
struct Workspace;

namespace files {

// A grid's matrix over its extent, the heading row (where it has one) its first row: its
// texts, or, with fractions, each cell's exact value ("-3/7") where it has one.
Matrix MatrixOfExtent(const CellGrid& grid, bool fractions);

// A selected block as Ctrl+Shift+C copies it (exact values where cells have them, texts
// elsewhere), as a LaTeX bmatrix.
std::string SelectionAsLatex(const CellGrid& grid, int first_col, int first_row, int last_col,
                             int last_row);

// A file's matrix into the data grid: the row and column editors set to its shape (each change
// runs the reset, as typing it would), then its texts written from the first cell as typed
// texts are (TypeCell): a fraction a save wrote becomes its number with its exact value. The
// status line says how a file was read: "Прочитано 3 × 1, по одному числу в строке".
void LoadMatrix(Workspace& ws, const Matrix& matrix);

}  // namespace files
}  // namespace linearium
