#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linearium {

class CellGrid;
struct Workspace;

// The texts of a block of cells, columns first..last and rows first..last, as spreadsheets
// exchange them: one line per row, cells separated by tabs, lines ended by "\n".
std::string CopyBlock(const CellGrid& grid, int first_col, int first_row, int last_col,
                      int last_row);

// What Ctrl+C copies of a block a view has selected, rows counted as the grid counts them. A
// block that starts at the first row under a heading row takes the heading row's cells above
// it too: the heading row is row 0 of the matrix. A block of the grid's whole extent leaves
// out trailing rows and columns that hold no text (keeping at least one cell). So after a
// determinant the whole result grid copies as the determinant's text alone.
std::string CopySelection(const CellGrid& grid, int first_col, int first_row, int last_col,
                          int last_row);

// A block of cells, its first and last column and row, inclusive.
struct Block {
  int first_col = 0, first_row = 0, last_col = 0, last_row = 0;
};
// The block CopySelection copies of a selection: first_row moved up to the heading row, a
// whole extent cut down to the cells that hold texts.
Block CopiedBlock(const CellGrid& grid, Block selection);

// What Ctrl+Shift+C copies of the same selection: each cell's exact value as a reduced
// fraction ("-3/7") or an integer, or its text where it has no exact value.
std::string CopySelectionExact(const CellGrid& grid, int first_col, int first_row, int last_col,
                               int last_row);

// A block of text's lines, each without its "\n", "\r\n" or "\r" (no empty last line for a text
// that ends with one), and a line's cells: separated by tabs if it has any, else by ";" if it
// has any, else by runs of spaces (leading and trailing ones ignored). The lines and the cells
// stop after most + 1, which is enough to tell a text or a line of too many, and keeps a text of
// a hundred million newlines from taking gigabytes.
std::vector<std::string_view> SplitLines(std::string_view text, std::size_t most = SIZE_MAX);
std::vector<std::string_view> SplitCells(std::string_view line, std::size_t most = SIZE_MAX);

// Writes a block of text into a grid from cell (col, row), clipped to the grid's extent: its
// lines and cells as SplitLines and SplitCells split them, each cell stored as typed text is
// (TypeCell: fractions and the other decimal separator turned into numbers). Nothing outside
// the block changes. Returns the number of cells written.
int PasteBlock(CellGrid& grid, int col, int row, std::string_view text);

// Ctrl+V into the data grid. A block of at least 2 rows and 2 columns pasted at the first cell
// (or any block, as_matrix: Ctrl+Shift+V, from any cell) becomes the matrix: the size editors
// take its shape, larger or smaller (at most kMaxGridSize each; each change runs the reset),
// and it is pasted from the first cell. A single row or column there grows the grid to fit
// and overwrites cells; anywhere else the block is clipped as PasteBlock clips it. A text
// whose rows are LaTeX is read as the matrix it writes. The status line says what landed
// where: "Вставлено 4 × 5: строки 1–4, столбцы 2–6 (не поместилось: 1 столбец)".
int PasteIntoData(Workspace& ws, int col, int row, std::string_view text, bool as_matrix = false);

// A LaTeX matrix ("1 & \frac{1}{2} \\ 3 & 4", within \begin{pmatrix} or any other
// environment) as a tab-separated block: \frac{a}{b} as "a/b", "{,}" as ",", U+2212 as "-",
// other commands and braces dropped. LooksLikeLatex: the text has "&", "\\" or "\begin{".
bool LooksLikeLatex(std::string_view text);
std::string TextOfLatex(std::string_view text);

}  // namespace linearium
