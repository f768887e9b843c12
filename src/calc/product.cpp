#include "calc/product.h"

#include <cmath>
#include <vector>

#include "workspace/arithmetic.h"
#include "workspace/convert.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// A factor's cells converted once each, laid out so that one element's terms are contiguous.
struct Converted {
  std::vector<Extended> value;
  std::vector<unsigned char> bad;
};

// The terms of one element read literally: every cell's outcome in order, every operation
// checked, so the first error is the one the term-by-term reading meets.
Extended LiteralElement(const CellGrid& first, const CellGrid& second, int i, int j, int n,
                        const Extended* a, const unsigned char* a_bad, const Extended* b,
                        const unsigned char* b_bad) {
  Extended accumulator = 0;
  for (int k = 0; k < n; ++k) {
    if (a_bad[k]) throw EConvertError(FloatErrorMessage(first.Cells(k, i)));
    if (b_bad[k]) throw EConvertError(FloatErrorMessage(second.Cells(j, k)));
    accumulator = Add(accumulator, Mul(a[k], b[k]));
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

  // First factor row by row (a[i * n + k]), second factor column by column (b[j * n + k]).
  Converted a{std::vector<Extended>(static_cast<std::size_t>(m) * n),
              std::vector<unsigned char>(static_cast<std::size_t>(m) * n)};
  Converted b{std::vector<Extended>(static_cast<std::size_t>(p) * n),
              std::vector<unsigned char>(static_cast<std::size_t>(p) * n)};
  std::vector<unsigned char> row_bad(m), column_bad(p);
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < n; ++k) {
      const std::size_t at = static_cast<std::size_t>(i) * n + k;
      a.bad[at] = !TryStrToFloat(first.Cells(k, i), a.value[at]);
      row_bad[i] |= a.bad[at];
    }
  for (int j = 0; j < p; ++j)
    for (int k = 0; k < n; ++k) {
      const std::size_t at = static_cast<std::size_t>(j) * n + k;
      b.bad[at] = !TryStrToFloat(second.Cells(j, k), b.value[at]);
      column_bad[j] |= b.bad[at];
    }

  // Elements in the reading order. Where both operands are clean, the terms run unchecked: a
  // product that overflows leaves the sum infinite or NaN for good, so one test at the end
  // tells whether the element needs its literal reading to raise the right error.
  std::vector<Extended> product(static_cast<std::size_t>(p) * m);  // [j * m + i]
  for (int i = 0; i < m; ++i) {
    const Extended* a_row = &a.value[static_cast<std::size_t>(i) * n];
    const unsigned char* a_row_bad = &a.bad[static_cast<std::size_t>(i) * n];
    for (int j = 0; j < p; ++j) {
      const Extended* b_col = &b.value[static_cast<std::size_t>(j) * n];
      const unsigned char* b_col_bad = &b.bad[static_cast<std::size_t>(j) * n];
      Extended accumulator = 0;
      if (!row_bad[i] && !column_bad[j]) {
        for (int k = 0; k < n; ++k) accumulator += a_row[k] * b_col[k];
      }
      if (row_bad[i] || column_bad[j] || !std::isfinite(accumulator))
        accumulator = LiteralElement(first, second, i, j, n, a_row, a_row_bad, b_col, b_col_bad);
      product[static_cast<std::size_t>(j) * m + i] = accumulator;
    }
  }

  first.SetColCount(second.ColCount());
  second.SetRowCount(first.RowCount());
  for (int c = 0; c < first.ColCount(); ++c)
    for (int r = 0; r < first.RowCount(); ++r) {
      first.SetCells(c, r, FloatToStr(product[static_cast<std::size_t>(c) * m + r]));
      second.SetCells(c, r, "");
    }
}

}  // namespace linearium
