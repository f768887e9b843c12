/*
 * Brings the data matrix to reduced form, either as exact rows over one common denominator or by
 * reducing an 80-bit copy in place, and reports the rank with it.
 */
#include "algebra/operations.h"

namespace linearium::algebra {

AlgebraResult ReducedForm(const AlgebraInput& input, bool exact, const Progress& progress) {
  AlgebraResult result = Blank(input.rows, input.cols, exact);
  if (exact) {
    const ReducedRows reduced(input, progress);
    for (int r = 0; r < input.rows; ++r)
      for (int c = 0; c < input.cols; ++c)
        SetExactQuotient(result, r, c, reduced.Numerator(r, c), reduced.denominator);
    result.status = ReducedFormStatus(reduced.rank);
    return result;
  }
  std::vector<Extended> m = input.values;
  const FloatReduction reduction = FloatReduce(m, input.rows, input.cols, progress);
  const int rank = static_cast<int>(reduction.pivots.size());
  result.status = ReducedFormStatus(rank);
  // Set only when rounding decided a pivot; ComputeAlgebra then compares this rank with the exact
  // one.
  if (reduction.rounding_decided) result.rounded_rank = rank;
  for (int r = 0; r < input.rows; ++r)
    for (int c = 0; c < input.cols; ++c)
      SetFloat(result, r, c, m[static_cast<std::size_t>(r) * input.cols + c]);
  return result;
}

}  // namespace linearium::algebra
