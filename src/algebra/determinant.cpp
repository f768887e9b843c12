#include "algebra/operations.h"

namespace linearium::algebra {

AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress) {
  // As the determinant button writes it: the value in the top-left cell of an n x n block,
  // the rest cleared.
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact, 1, 1);
  if (exact) {
    // The integer rows' determinant over the product of the rows' denominators.
    const IntegerRows& rows = *input.exact;
    fmpz_t numerator, denominator;
    fmpz_init(numerator);
    fmpz_init_set_ui(denominator, 1);
    fmpz_mat_det(numerator, rows.Integers());
    for (int r = 0; r < n; ++r) fmpz_mul(denominator, denominator, rows.Denominator(r));
    SetExactQuotient(result, 0, 0, numerator, denominator);
    fmpz_clear(numerator);
    fmpz_clear(denominator);
  } else {
    SetFloat(result, 0, 0, FactorLu(input.values, n, progress).Determinant());
  }
  return result;
}

}  // namespace linearium::algebra
