#pragma once

#include "workspace/extended.h"

namespace linearium {

// The elements of a product, unchecked: element (i, j) of the m x p result is the sum over
// k = 0..n-1, ascending, of rows[i * n + k] * columns[j * n + k], written to out[j * m + i].
// Each element starts from 0 and rounds once per multiply and once per add, in k order, so it
// is bit for bit the sum the term-by-term reading makes; the elements are only computed two
// rows by two columns at a time, four independent sums sharing each loaded term.
void SumProducts(const Extended* rows, const Extended* columns, int m, int n, int p, Extended* out);

}  // namespace linearium
