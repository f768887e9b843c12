#include "commands/clipboard.h"

#include <algorithm>
#include <vector>

#include "exact/exact_source.h"
#include "exact/typed_input.h"
#include "workspace/cell_grid.h"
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
void CopiedBlock(const CellGrid& grid, int first_col, int& first_row, int& last_col,
                 int& last_row) {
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
  CopiedBlock(grid, first_col, first_row, last_col, last_row);
  return CopyBlock(grid, first_col, first_row, last_col, last_row);
}

std::string CopySelectionExact(const CellGrid& grid, int first_col, int first_row, int last_col,
                               int last_row) {
  CopiedBlock(grid, first_col, first_row, last_col, last_row);
  return BlockText(first_col, first_row, last_col, last_row, [&](int c, int r) {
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

int PasteIntoData(Workspace& ws, int col, int row, std::string_view text) {
  if (col == 0 && row == 0) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::size_t most = kMaxGridSize;
    std::size_t cols = 0;
    for (const std::string_view line : lines) cols = std::max(cols, SplitCells(line, most).size());
    const int rows = static_cast<int>(std::min(lines.size(), most));
    const int width = static_cast<int>(std::min(cols, most));
    if (rows > ws.StringGrid1.RowCount() || width > ws.StringGrid1.ColCount()) {
      ws.SpinEdit1.SetText(std::to_string(rows));
      ws.SpinEdit2.SetText(std::to_string(width));
    }
  }
  return PasteBlock(ws.StringGrid1, col, row, text);
}

}  // namespace linearium
