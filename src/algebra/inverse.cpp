#include "algebra/operations.h"
#include "workspace/messages.h"

namespace linearium::algebra {
namespace {

// Up to this order FLINT's fraction-free elimination gives the adjugate; above it, the images
// modulo word-size primes lifted together (ModularAdjugate).
constexpr int kLargestIntegerInverse = 12;

}  // namespace

bool ExactAdjugate(const AlgebraInput& input, const Progress& progress, ZMatrix& adjugate,
                   Integer& determinant) {
  const int n = input.rows;
  const IntegerRows& rows = *input.exact;
  slong regular = 0;
  StoppableCall(
      progress, ExactSeconds(input, AlgebraCommand::kInverse),
      [&] {
        regular = n > kLargestIntegerInverse
                      ? ModularAdjugate(rows.Integers(), adjugate.get(), determinant.get())
                      : fmpz_mat_inv(adjugate.get(), determinant.get(), rows.Integers());
      },
      [&](Carrier& carrier) {
        carrier.Carry(regular);
        carrier.Carry(determinant.get());
        carrier.Carry(adjugate.get());
      });
  return regular != 0;
}

void ForEachInverseEntry(const AlgebraInput& input, const Progress& progress, ZMatrix& adjugate,
                         const std::function<void(int r, int c, const fmpz_t numerator)>& put) {
  const int n = input.rows;
  // Above the small orders (where a thread costs more than it saves) the rows split between
  // the cores, each part looking at the cancel flag row by row.
  const auto numerators = [&](int begin, int end) {
    Integer entry;
    for (int r = begin; r < end; ++r)
      for (int c = 0; c < n; ++c) {
        if (c == 0 && progress.cancel != nullptr && progress.cancel->load()) throw Cancelled{};
        fmpz_mul(entry.get(), fmpz_mat_entry(adjugate.get(), r, c), input.exact->Denominator(c));
        put(r, c, entry.get());
      }
  };
  if (n > kLargestIntegerInverse)
    InParallel(n, numerators);
  else
    numerators(0, n);
}

AlgebraResult Inverse(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  AlgebraResult result = Blank(n, n, exact);
  result.status = InverseStatus(n);
  AlgebraResult singular;
  singular.refused = true;
  singular.status = Say(said::kNoInverse);
  if (exact) {
    ZMatrix adjugate(n, n);
    Integer determinant;
    if (!ExactAdjugate(input, progress, adjugate, determinant)) return singular;
    // Each entry reduced by its own gcd with the denominator.
    ForEachInverseEntry(input, progress, adjugate, [&](int r, int c, const fmpz_t numerator) {
      SetExactQuotient(result, r, c, numerator, determinant.get());
    });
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
