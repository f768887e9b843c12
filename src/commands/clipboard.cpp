#include "commands/clipboard.h"

#include <algorithm>
#include <vector>

#include "exact/exact_source.h"
#include "exact/typed_input.h"
#include "workspace/cell_grid.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

template <typename CellText>
std::string BlockText(int first_col, int first_row, int last_col, int last_row, CellText cell) {
  std::string text;
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_col; c <= last_col; ++c) {
      if (c > first_col) text += '\t';
      text += cell(c, r);
    }
    text += '\n';
  }
  return text;
}

}  // namespace

// The block a selection copies: widened to the heading row, a whole extent trimmed.
Block CopiedBlock(const CellGrid& grid, Block selection) {
  // Named references, not a structured binding: the lambdas below capture them, which clang 14
  // (the fuzz targets' compiler) does not allow of bindings.
  int& first_col = selection.first_col;
  int& first_row = selection.first_row;
  int& last_col = selection.last_col;
  int& last_row = selection.last_row;
  if (grid.FixedRows() > 0 && first_row == grid.FixedRows()) first_row = 0;
  if (first_col == 0 && first_row == 0 && last_col == grid.ColCount() - 1 &&
      last_row == grid.RowCount() - 1) {
    auto row_empty = [&](int r) {
      for (int c = 0; c <= last_col; ++c)
        if (!grid.Cells(c, r).empty()) return false;
      return true;
    };
    auto col_empty = [&](int c) {
      for (int r = 0; r <= last_row; ++r)
        if (!grid.Cells(c, r).empty()) return false;
      return true;
    };
    while (last_row > 0 && row_empty(last_row)) --last_row;
    while (last_col > 0 && col_empty(last_col)) --last_col;
  }
  return selection;
}

std::vector<std::string_view> SplitLines(std::string_view text, std::size_t most) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() <= most) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // "\r\n" ends a line as one; a lone "\r" (old Mac files) ends one too, so no cell ever
    // holds a line break.
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line, std::size_t most) {
  std::vector<std::string_view> cells;
  const char separator = line.find('\t') != std::string_view::npos  ? '\t'
                         : line.find(';') != std::string_view::npos ? ';'
                                                                    : ' ';
  if (separator == ' ') {  // runs of spaces, leading and trailing ones ignored
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ') ++i;
      if (i > start) cells.push_back(line.substr(start, i - start));
      if (cells.size() > most) return cells;
    }
    return cells;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    cells.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos || cells.size() > most) return cells;
    start = end + 1;
  }
}

std::string CopyBlock(const CellGrid& grid, int first_col, int first_row, int last_col,
                      int last_row) {
  return BlockText(first_col, first_row, last_col, last_row,
                   [&](int c, int r) { return grid.Cells(c, r); });
}

std::string CopySelection(const CellGrid& grid, int first_col, int first_row, int last_col,
                          int last_row) {
  const Block b = CopiedBlock(grid, {first_col, first_row, last_col, last_row});
  return CopyBlock(grid, b.first_col, b.first_row, b.last_col, b.last_row);
}

std::string CopySelectionExact(const CellGrid& grid, int first_col, int first_row, int last_col,
                               int last_row) {
  const Block b = CopiedBlock(grid, {first_col, first_row, last_col, last_row});
  return BlockText(b.first_col, b.first_row, b.last_col, b.last_row, [&](int c, int r) {
    const Exact exact = CellExact(grid, c, r);
    return exact.Known() ? ExactText(exact.value) : std::string(grid.Cells(c, r));
  });
}

int PasteBlock(CellGrid& grid, int col, int row, std::string_view text) {
  int written = 0;
  int r = row;
  for (std::string_view line : SplitLines(text)) {
    if (r >= grid.RowCount()) break;
    int c = col;
    for (std::string_view cell : SplitCells(line)) {
      if (c >= grid.ColCount()) break;
      TypeCell(grid, c++, r, cell);
      ++written;
    }
    ++r;
  }
  return written;
}

namespace {

// "1 строка", "2 строки", "5 строк", as Russian counts them (English: 1 row, 2 rows).
std::string Counted(int n, const Message& one, const Message& few, const Message& many) {
  const int tens = n % 100, units = n % 10;
  const Message& word = (tens >= 11 && tens <= 14)   ? many
                        : units == 1                 ? one
                        : (units >= 2 && units <= 4) ? few
                                                     : many;
  return Say(word, {n});
}

// "строки 1–4", or "строка 2" for one.
std::string Span(const Message& one, const Message& many, int first, int count) {
  return count == 1 ? Say(one, {first}) : Say(many, {first, first + count - 1});
}

}  // namespace

int PasteIntoData(Workspace& ws, int col, int row, std::string_view text, bool as_matrix) {
  std::string latex;
  if (LooksLikeLatex(text)) text = latex = TextOfLatex(text);
  const std::vector<std::string_view> lines = SplitLines(text, kMaxGridSize);
  const std::size_t most = kMaxGridSize;
  std::size_t widest = 0;
  for (const std::string_view line : lines)
    widest = std::max(widest, SplitCells(line, most).size());
  const int rows = static_cast<int>(std::min(lines.size(), most));
  const int cols = static_cast<int>(std::min(widest, most));
  if (rows == 0 || cols == 0) return 0;
  CellGrid& data = ws.StringGrid1;
  if (as_matrix || (col == 0 && row == 0 && rows >= 2 && cols >= 2)) {
    // The block becomes the matrix: the editors take its shape, larger or smaller (each change
    // runs the reset), and a matrix of that shape already loses its old texts.
    col = row = 0;
    if (ws.SpinEdit1.Text() == std::to_string(rows) && ws.SpinEdit2.Text() == std::to_string(cols))
      data.ClearBlock(data.ColCount(), data.RowCount());
    ws.SpinEdit1.SetText(std::to_string(rows));
    ws.SpinEdit2.SetText(std::to_string(cols));
  } else if (col == 0 && row == 0 && (rows > data.RowCount() || cols > data.ColCount())) {
    // A single row or column larger than the grid grows it to fit.
    ws.SpinEdit1.SetText(std::to_string(std::max(rows, data.RowCount())));
    ws.SpinEdit2.SetText(std::to_string(std::max(cols, data.ColCount())));
  }
  const int written = PasteBlock(data, col, row, text);
  // What landed where, so that a block pasted while the grid was scrolled shows it at once.
  const int shown_rows = std::max(0, std::min(rows, data.RowCount() - row));
  const int shown_cols = std::max(0, std::min(cols, data.ColCount() - col));
  std::string status =
      Say(said::kPasted,
          {shown_rows, shown_cols, Span(said::kOneRow, said::kRowSpan, row + 1, shown_rows),
           Span(said::kOneColumn, said::kColumnSpan, col + 1, shown_cols)});
  std::string cut;
  if (rows > shown_rows)
    cut =
        Counted(rows - shown_rows, said::kRowsCountOne, said::kRowsCountFew, said::kRowsCountMany);
  if (cols > shown_cols)
    cut += (cut.empty() ? "" : ", ") + Counted(cols - shown_cols, said::kColumnsCountOne,
                                               said::kColumnsCountFew, said::kColumnsCountMany);
  if (!cut.empty()) status += Say(said::kPastedCut, {cut});
  if (shown_rows > 0 && shown_cols > 0) ws.ShowStatus(status);
  return written;
}

}  // namespace linearium
