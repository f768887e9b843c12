#include "calc/product.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/product_sums.h"
#include "exact/results.h"
#include "workspace/arithmetic.h"
#include "workspace/cell_values.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// A factor's cells converted once each and laid out by line: the rows of the first factor or
// the columns of the second, so that the terms of one element are two contiguous lines.
class Factor {
 public:
  enum class Lines { kRows, kColumns };

  Factor(const CellGrid& grid, Lines lines, int count, int length)
      : grid_(grid),
        lines_(lines),
        length_(length),
        value_(static_cast<std::size_t>(count) * length),
        bad_(static_cast<std::size_t>(count) * length),
        line_bad_(count) {
    for (int line = 0; line < count; ++line)
      for (int k = 0; k < length; ++k) {
        const std::size_t at = At(line, k);
        bad_[at] = !TryStrToFloat(Text(line, k), value_[at]);
        line_bad_[line] |= bad_[at];
      }
  }

  const Extended* Line(int line) const { return &value_[At(line, 0)]; }
  // True when a cell of the line holds a text that is not a number.
  bool LineBad(int line) const { return line_bad_[line] != 0; }
  // The cell's number, or the conversion error its text raises.
  Extended Value(int line, int k) const {
    if (bad_[At(line, k)]) {
      // Read again through the cell, so that the error names its place.
      const auto [c, r] = Place(line, k);
      return CellValue(grid_, c, r);
    }
    return value_[At(line, k)];
  }

 private:
  std::size_t At(int line, int k) const { return static_cast<std::size_t>(line) * length_ + k; }
  // The grid's column and row of term k of a line.
  std::pair<int, int> Place(int line, int k) const {
    return lines_ == Lines::kRows ? std::pair{k, line} : std::pair{line, k};
  }
  std::string_view Text(int line, int k) const {
    const auto [c, r] = Place(line, k);
    return grid_.Cells(c, r);
  }

  const CellGrid& grid_;
  Lines lines_;
  int length_;
  std::vector<Extended> value_;
  std::vector<unsigned char> bad_;
  std::vector<unsigned char> line_bad_;
};

// One element read literally: first factor's cell, then second's, multiply, add, k ascending,
// every operation checked, so the first error is the one the term-by-term reading meets.
Extended LiteralElement(const Factor& a, int i, const Factor& b, int j, int n) {
  Extended accumulator = 0;
  for (int k = 0; k < n; ++k) {
    const Extended x = a.Value(i, k);
    accumulator = Add(accumulator, Mul(x, b.Value(j, k)));
  }
  return accumulator;
}

}  // namespace

void MultiplyIntoResult(Workspace& ws) {
  CellGrid& first = ws.StringGrid2;
  CellGrid& second = ws.StringGrid1;
  const int m = first.RowCount();
  const int n = first.ColCount();
  const int p = second.ColCount();
  const Factor a(first, Factor::Lines::kRows, m, n);
  const Factor b(second, Factor::Lines::kColumns, p, n);

  // Every element summed unchecked first. A product that overflows leaves its sum infinite or
  // NaN for good, so a pass in the reading order finds the first element that needs its
  // literal reading, which then raises exactly the error the term-by-term reading meets.
  std::vector<Extended> product(static_cast<std::size_t>(p) * m);  // [j * m + i]
  SumProducts(a.Line(0), b.Line(0), m, n, p, product.data());
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < p; ++j) {
      Extended& element = product[static_cast<std::size_t>(j) * m + i];
      if (a.LineBad(i) || b.LineBad(j) || !std::isfinite(element))
        element = LiteralElement(a, i, b, j, n);
    }

  // The first factor's columns the product is written over are taken out whole, for the
  // exact values and the undo history alike, and the product written into empty columns; the
  // exact values keep a copy of any others.
  std::vector<ColumnSnapshot> first_kept;
  for (int c = 0; c < std::min(n, p); ++c) first_kept.push_back(first.ClearColumnKeeping(c, m));
  if (ws.exact_values)
    for (int c = p; c < n; ++c) first_kept.push_back(CopyColumn(first, c));
  first.SetColCount(second.ColCount());
  second.SetRowCount(first.RowCount());
  for (int c = 0; c < first.ColCount(); ++c)
    for (int r = 0; r < first.RowCount(); ++r)
      first.SetCells(c, r, FormatFloat(product[static_cast<std::size_t>(c) * m + r]).View());
  // The data grid is cleared over the same cells, by whole columns; for the exact values the
  // columns of the second factor are kept as they were (taken out whole where they can be).
  if (!ws.exact_values) {
    second.ClearBlock(p, m);
    return;
  }
  std::vector<ColumnSnapshot> second_kept;
  second_kept.reserve(p);
  for (int c = 0; c < p; ++c) second_kept.push_back(second.ClearColumnKeeping(c, m));
  if (const auto source = ProductExact(std::move(first_kept), std::move(second_kept), n))
    LinkResults(first, source, p, m, p, 0);
}

}  // namespace linearium
