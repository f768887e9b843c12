#include <algorithm>
#include <cmath>
#include <utility>

#include "algebra/operations.h"
#include "calc/product_sums.h"
#include "workspace/errors.h"

namespace linearium::algebra {
namespace {

// Columns factored together before the rest of the matrix is updated: the update is then a
// product, whose sums stay in registers across a whole block rather than each element being
// loaded and stored (ten bytes each way) once per column.
constexpr int kBlock = 48;

// Elimination with partial pivoting, a block of columns at a time: the product of the
// pivots, its sign turned by each swap.
Extended FloatDeterminant(std::vector<Extended> m, int n, const Progress& progress) {
  auto at = [&](int r, int c) -> Extended& { return m[static_cast<std::size_t>(r) * n + c]; };
  Extended det = 1;
  std::vector<Extended> left, top, products;
  for (int j = 0; j < n; j += kBlock) {
    progress.Step(j, n);
    const int b = std::min(kBlock, n - j);
    // The block's columns eliminated one by one, below the diagonal and within the block;
    // the multipliers are kept where the eliminated entries were.
    for (int c = j; c < j + b; ++c) {
      int best = c;
      for (int r = c + 1; r < n; ++r)
        if (std::fabs(at(r, c)) > std::fabs(at(best, c))) best = r;
      if (at(best, c) == 0) return 0;
      if (best != c) {
        for (int k = 0; k < n; ++k) std::swap(at(c, k), at(best, k));
        det = -det;
      }
      const Extended pivot = at(c, c);
      det *= pivot;
      if (std::isnan(det)) throw EInvalidOp();
      if (!std::isfinite(det)) throw EOverflow();
      for (int r = c + 1; r < n; ++r) {
        const Extended factor = at(r, c) / pivot;
        at(r, c) = factor;
        if (factor == 0) continue;
        for (int k = c + 1; k < j + b; ++k) at(r, k) -= factor * at(c, k);
      }
    }
    const int rest = n - j - b;
    if (rest <= 0) break;
    // The block's rows right of it: solved by the block's unit lower triangle.
    for (int c = j; c < j + b; ++c)
      for (int r = c + 1; r < j + b; ++r) {
        const Extended factor = at(r, c);
        if (factor == 0) continue;
        for (int k = j + b; k < n; ++k) at(r, k) -= factor * at(c, k);
      }
    // The rest less the multipliers times those rows, as one product.
    left.resize(static_cast<std::size_t>(rest) * b);
    top.resize(static_cast<std::size_t>(rest) * b);
    products.resize(static_cast<std::size_t>(rest) * rest);
    for (int r = 0; r < rest; ++r)
      for (int k = 0; k < b; ++k) left[static_cast<std::size_t>(r) * b + k] = at(j + b + r, j + k);
    for (int c = 0; c < rest; ++c)
      for (int k = 0; k < b; ++k) top[static_cast<std::size_t>(c) * b + k] = at(j + k, j + b + c);
    SumProducts(left.data(), top.data(), rest, b, rest, products.data());
    for (int r = 0; r < rest; ++r) {
      Extended* row = &at(j + b + r, j + b);
      for (int c = 0; c < rest; ++c) row[c] -= products[static_cast<std::size_t>(c) * rest + r];
    }
  }
  return det;
}

}  // namespace

AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress) {
  // As the determinant button writes it: the value in the top-left cell of an n x n block,
  // the rest cleared.
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact);
  if (exact) {
    const QMatrix a(input);
    fmpq_t det;
    fmpq_init(det);
    fmpq_mat_det(det, a.get());
    const mpq_class value = ToMpq(det);
    fmpq_clear(det);
    SetExact(result, 0, 0, value);
  } else {
    SetFloat(result, 0, 0, FloatDeterminant(input.values, n, progress));
  }
  // Only the top-left cell holds a text, and a value.
  if (exact) {
    result.exact.resize(1);
    result.exact_rows = result.exact_cols = 1;
  }
  return result;
}

}  // namespace linearium::algebra
