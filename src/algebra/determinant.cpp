#include "algebra/operations.h"

namespace linearium::algebra {

AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress) {
  // As the determinant button writes it: the value in the top-left cell of an n x n block,
  // the rest cleared.
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact, 1, 1);
  result.status = DeterminantStatus(n);
  if (exact) {
    // The integer rows' determinant over the product of the rows' denominators.
    const IntegerRows& rows = *input.exact;
    Integer numerator, denominator(1);
    StoppableCall(
        progress, ExactSeconds(input, AlgebraCommand::kDeterminant),
        [&] { fmpz_mat_det(numerator.get(), rows.Integers()); },
        [&](Carrier& carrier) { carrier.Carry(numerator.get()); });
    for (int r = 0; r < n; ++r) fmpz_mul(denominator.get(), denominator.get(), rows.Denominator(r));
    SetExactQuotient(result, 0, 0, numerator.get(), denominator.get());
  } else {
    const FloatLu lu = FactorLu(input.values, n, progress);
    SetFloat(result, 0, 0, lu.Determinant());
    if (lu.RoundingDecided(input.values)) result.rounded_rank = n - 1;
  }
  return result;
}

}  // namespace linearium::algebra
