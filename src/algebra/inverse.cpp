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
  // Gauss-Jordan on [A, I]: A becomes I where it has full rank, I becomes the inverse.
  const int width = 2 * n;
  std::vector<Extended> m(static_cast<std::size_t>(n) * width, 0);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) m[static_cast<std::size_t>(r) * width + c] = input.At(r, c);
    m[static_cast<std::size_t>(r) * width + n + r] = 1;
  }
  const std::vector<int> pivots = FloatReduce(m, n, width, progress);
  if (static_cast<int>(pivots.size()) < n || pivots[n - 1] != n - 1) return singular;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      SetFloat(result, r, c, m[static_cast<std::size_t>(r) * width + n + c]);
  return result;
}

}  // namespace linearium::algebra
