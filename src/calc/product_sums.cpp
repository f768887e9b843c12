/*
 * Sums products of rows and columns with plain arithmetic, so an overflow raises nothing here. The
 * compact overload passes its layout as strides to the general one, which works in blocks of two
 * rows by two columns and leaves an odd last row or column to OneSum. The output must not overlap
 * the inputs, since elements are stored while later ones still read them.
 */
#include "calc/product_sums.h"

#include <cstddef>

namespace linearium {
namespace {

Extended OneSum(const Extended* row, const Extended* column, int n) {
  Extended sum = 0;
  for (int k = 0; k < n; ++k) sum += row[k] * column[k];
  return sum;
}

}  // namespace

void SumProducts(const Extended* rows, const Extended* columns, int m, int n, int p,
                 Extended* out) {
  SumProducts(rows, n, columns, n, m, n, p, out, m);
}

void SumProducts(const Extended* rows, std::ptrdiff_t row_stride, const Extended* columns,
                 std::ptrdiff_t column_stride, int m, int n, int p, Extended* out,
                 std::ptrdiff_t out_stride) {
  auto row = [&](int i) { return rows + i * row_stride; };
  auto column = [&](int j) { return columns + j * column_stride; };
  auto element = [&](int i, int j) -> Extended& { return out[j * out_stride + i]; };
  int i = 0;
  for (; i + 1 < m; i += 2) {
    const Extended* a0 = row(i);
    const Extended* a1 = row(i + 1);
    int j = 0;
    for (; j + 1 < p; j += 2) {
      const Extended* b0 = column(j);
      const Extended* b1 = column(j + 1);
      // The digits are the row and column offsets: s10 belongs to (i + 1, j). One accumulator per
      // element keeps its additions in k order.
      Extended s00 = 0, s01 = 0, s10 = 0, s11 = 0;
      for (int k = 0; k < n; ++k) {
        const Extended x0 = a0[k], x1 = a1[k], y0 = b0[k], y1 = b1[k];
        s00 += x0 * y0;
        s01 += x0 * y1;
        s10 += x1 * y0;
        s11 += x1 * y1;
      }
      element(i, j) = s00;
      element(i, j + 1) = s01;
      element(i + 1, j) = s10;
      element(i + 1, j + 1) = s11;
    }
    for (; j < p; ++j) {
      element(i, j) = OneSum(a0, column(j), n);
      element(i + 1, j) = OneSum(a1, column(j), n);
    }
  }
  // With m = 5 the pairs cover rows 0 to 3 and this takes row 4.
  for (; i < m; ++i)
    for (int j = 0; j < p; ++j) element(i, j) = OneSum(row(i), column(j), n);
}

}  // namespace linearium
