#pragma once

#include <cstddef>

#include "workspace/extended.h"

namespace linearium {

// The elements of a product, unchecked: element (i, j) of the m x p result is the sum over
// k = 0..n-1, ascending, of rows[i * n + k] * columns[j * n + k], written to out[j * m + i].
// Each element starts from 0 and rounds once per multiply and once per add, in k order, so it
// is bit for bit the sum the term-by-term reading makes; the elements are only computed two
// rows by two columns at a time, four independent sums sharing each loaded term.
void SumProducts(const Extended* rows, const Extended* columns, int m, int n, int p, Extended* out);

// The same over rows and columns that lie in larger matrices: row i starts at
// rows[i * row_stride], column j at columns[j * column_stride], and the element (i, j) goes to
// out[j * out_stride + i].
void SumProducts(const Extended* rows, std::ptrdiff_t row_stride, const Extended* columns,
                 std::ptrdiff_t column_stride, int m, int n, int p, Extended* out,
                 std::ptrdiff_t out_stride);

}  // namespace linearium
