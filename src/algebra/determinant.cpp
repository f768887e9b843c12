#include <cmath>
#include <utility>

#include "algebra/operations.h"
#include "workspace/errors.h"

namespace linearium::algebra {
namespace {

// Elimination with partial pivoting: the product of the pivots, its sign turned by each swap.
Extended FloatDeterminant(std::vector<Extended> m, int n, const Progress& progress) {
  auto at = [&](int r, int c) -> Extended& { return m[static_cast<std::size_t>(r) * n + c]; };
  Extended det = 1;
  for (int c = 0; c < n; ++c) {
    progress.Step(c, n);
    int best = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(at(r, c)) > std::fabs(at(best, c))) best = r;
    if (at(best, c) == 0) return 0;
    if (best != c) {
      for (int k = c; k < n; ++k) std::swap(at(c, k), at(best, k));
      det = -det;
    }
    const Extended pivot = at(c, c);
    det *= pivot;
    if (std::isnan(det)) throw EInvalidOp();
    if (!std::isfinite(det)) throw EOverflow();
    const Extended* pivot_row = &at(c, 0);
    for (int r = c + 1; r < n; ++r) {
      const Extended factor = at(r, c) / pivot;
      if (factor == 0) continue;
      Extended* target = &at(r, 0);
      for (int k = c + 1; k < n; ++k) target[k] -= factor * pivot_row[k];
    }
  }
  return det;
}

}  // namespace

AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress) {
  // As the determinant button writes it: the value in the top-left cell of an n x n block,
  // the rest cleared.
  const int n = input.rows;
  AlgebraResult result = Blank(n, n);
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
  result.exact.resize(1);
  result.exact_rows = result.exact_cols = 1;
  return result;
}

}  // namespace linearium::algebra
