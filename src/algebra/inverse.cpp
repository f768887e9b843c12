#include "algebra/operations.h"
#include "workspace/messages.h"

namespace linearium::algebra {

AlgebraResult Inverse(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact);
  AlgebraResult singular;
  singular.refused = true;
  singular.status = messages::kNoInverse;
  if (exact) {
    const QMatrix a(input);
    QMatrix inverse(n, n);
    if (!fmpq_mat_inv(inverse.get(), a.get())) return singular;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) SetExact(result, r, c, inverse.At(r, c));
    return result;
  }
  const FloatLu lu = FactorLu(input.values, n, progress);
  if (lu.Singular(LargestMagnitude(input.values))) return singular;
  const std::vector<Extended> x = lu.Inverse(progress);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) SetFloat(result, r, c, x[static_cast<std::size_t>(c) * n + r]);
  return result;
}

}  // namespace linearium::algebra
