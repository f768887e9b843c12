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
  result.status = InverseStatus(n);
  AlgebraResult singular;
  singular.refused = true;
  singular.status = Say(said::kNoInverse);
  if (exact && n > kLargestIntegerInverse) {
    // FLINT's rational inverse solves modulo primes and lifts: the faster at larger orders.
    const QMatrix a(*input.exact);
    QMatrix inverse(n, n);
    slong regular = 0;
    StoppableCall(
        progress, ExactSeconds(input, AlgebraCommand::kInverse),
        [&] { regular = fmpq_mat_inv(inverse.get(), a.get()); },
        [&](Carrier& carrier) {
          carrier.Carry(regular);
          carrier.Carry(inverse.get());
        });
    if (regular == 0) return singular;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) SetExact(result, r, c, fmpq_mat_entry(inverse.get(), r, c));
    return result;
  }
  if (exact) {
    // A = D^-1 Z for the rows' denominators D and integers Z, so A^-1 = Z^-1 D: column c of
    // FLINT's integer inverse (numerators over one denominator) times row c's denominator.
    const IntegerRows& rows = *input.exact;
    ZMatrix numerators(n, n);
    Integer denominator, entry;
    slong regular = 0;
    StoppableCall(
        progress, ExactSeconds(input, AlgebraCommand::kInverse),
        [&] { regular = fmpz_mat_inv(numerators.get(), denominator.get(), rows.Integers()); },
        [&](Carrier& carrier) {
          carrier.Carry(regular);
          carrier.Carry(denominator.get());
          carrier.Carry(numerators.get());
        });
    if (regular == 0) return singular;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        fmpz_mul(entry.get(), fmpz_mat_entry(numerators.get(), r, c), rows.Denominator(c));
        SetExactQuotient(result, r, c, entry.get(), denominator.get());
      }
    return result;
  }
  const FloatLu lu = FactorLu(input.values, n, progress, 2);
  if (lu.Singular(input.values)) {
    if (lu.RoundingDecided(input.values)) singular.rounded_rank = n - 1;
    return singular;
  }
  const std::vector<Extended> x = lu.Inverse(progress);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) SetFloat(result, r, c, x[static_cast<std::size_t>(c) * n + r]);
  return result;
}

}  // namespace linearium::algebra
