#include "algebra/operations.h"
#include "workspace/messages.h"

namespace linearium::algebra {
namespace {

// Up to this order the inverse is computed from the integer rows directly (fraction-free
// elimination), which was 5 to 15 % the faster on 15-digit texts of orders 4 to 12 here;
// FLINT's rational inverse, which solves modulo primes and lifts, was a quarter faster at
// orders 20 and 40.
constexpr int kLargestIntegerInverse = 12;

}  // namespace

AlgebraResult Inverse(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact);
  AlgebraResult singular;
  singular.refused = true;
  singular.status = messages::kNoInverse;
  if (exact && n > kLargestIntegerInverse) {
    // FLINT's rational inverse solves modulo primes and lifts: the faster at larger orders.
    const QMatrix a(*input.exact);
    QMatrix inverse(n, n);
    if (!fmpq_mat_inv(inverse.get(), a.get())) return singular;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) SetExact(result, r, c, fmpq_mat_entry(inverse.get(), r, c));
    return result;
  }
  if (exact) {
    // A = D^-1 Z for the rows' denominators D and integers Z, so A^-1 = Z^-1 D: column c of
    // FLINT's integer inverse (numerators over one denominator) times row c's denominator.
    const IntegerRows& rows = *input.exact;
    fmpz_mat_t numerators;
    fmpz_mat_init(numerators, n, n);
    fmpz_t denominator, entry;
    fmpz_init(denominator);
    fmpz_init(entry);
    const bool invertible = fmpz_mat_inv(numerators, denominator, rows.Integers()) != 0;
    if (invertible)
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
          fmpz_mul(entry, fmpz_mat_entry(numerators, r, c), rows.Denominator(c));
          SetExactQuotient(result, r, c, entry, denominator);
        }
    fmpz_clear(entry);
    fmpz_clear(denominator);
    fmpz_mat_clear(numerators);
    if (!invertible) return singular;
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
