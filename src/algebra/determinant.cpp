#include "algebra/operations.h"

namespace linearium::algebra {

AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress) {
  // As the determinant button writes it: the value in the top-left cell of an n x n block,
  // the rest cleared.
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact, 1, 1);
  if (exact) {
    const QMatrix a(input);
    fmpq_t det;
    fmpq_init(det);
    fmpq_mat_det(det, a.get());
    const mpq_class value = ToMpq(det);
    fmpq_clear(det);
    SetExact(result, 0, 0, value);
  } else {
    SetFloat(result, 0, 0, FactorLu(input.values, n, progress).Determinant());
  }
  return result;
}

}  // namespace linearium::algebra
