// A square matrix to an integer power k: E for k = 0, the inverse's power for k < 0, by
// repeated squaring, exactly over FLINT or in 80 bits.
#include <cstdlib>

#include "algebra/operations.h"
#include "workspace/said.h"

namespace linearium::algebra {
namespace {

// Goes through the indices in the order i, k, j, so the inner loop runs along one row of b and one
// row of out. The product is built in a new vector, which lets Power pass base as both factors and
// assign the result back to it.
std::vector<Extended> Multiplied(const std::vector<Extended>& a, const std::vector<Extended>& b,
                                 int n) {
  std::vector<Extended> out(static_cast<std::size_t>(n) * n, 0);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      const Extended x = a[static_cast<std::size_t>(i) * n + k];
      if (x == 0) continue;
      for (int j = 0; j < n; ++j)
        out[static_cast<std::size_t>(i) * n + j] += x * b[static_cast<std::size_t>(k) * n + j];
    }
  // The returned value is dropped, so the call matters only for what it raises, and it does so at
  // the product that went wrong.
  for (const Extended x : out) Checked(x);
  return out;
}

}  // namespace

AlgebraResult Power(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  const long k = input.exponent;
  unsigned long left = static_cast<unsigned long>(k < 0 ? -k : k);
  int steps = 0;
  // One step per binary digit of the exponent: 13 is 1101, so 4 steps. For 0 there are none, and E
  // is returned as it was set.
  for (unsigned long e = left; e > 0; e >>= 1) ++steps;
  AlgebraResult singular;
  singular.refused = true;
  singular.status = Say(said::kNoInverse);
  AlgebraResult result = Blank(n, n, exact);
  if (exact) {
    QMatrix base(*input.exact), power(n, n), product(n, n);
    if (k < 0) {
      // A^-1 as the inverse finds it.
      ZMatrix adjugate(n, n);
      Integer determinant;
      if (!ExactAdjugate(input, progress, adjugate, determinant)) return singular;
      ForEachInverseEntry(input, progress, adjugate, [&](int r, int c, const fmpz_t numerator) {
        fmpq_set_fmpz_frac(fmpq_mat_entry(base.get(), r, c), numerator, determinant.get());
      });
    }
    fmpq_mat_one(power.get());
    // At the top of each pass, power times base to the power left is the answer. For 13: power
    // becomes A, then base A^2 and A^4, then power A^5 and base A^8, then power A^13.
    for (int step = 0; left > 0; ++step, left >>= 1) {
      progress.Step(step, steps);
      if (left & 1) {
        fmpq_mat_mul(product.get(), power.get(), base.get());
        fmpq_mat_swap(product.get(), power.get());
      }
      // The last squaring is skipped: nothing would read it, and it would be the largest product
      // of all.
      if (left > 1) {
        fmpq_mat_mul(product.get(), base.get(), base.get());
        fmpq_mat_swap(product.get(), base.get());
      }
    }
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) SetExact(result, r, c, fmpq_mat_entry(power.get(), r, c));
  } else {
    std::vector<Extended> base = input.values, power(static_cast<std::size_t>(n) * n, 0);
    if (k < 0) {
      const FloatLu lu = FactorLu(input.values, n, progress, 2);
      if (lu.Singular(input.values)) {
        // A refusal that rounding decided carries rank n - 1, so that ComputeAlgebra can test it
        // against the exact rank.
        if (lu.RoundingDecided(input.values)) singular.rounded_rank = n - 1;
        return singular;
      }
      // The inverse comes column by column; the power multiplies rows.
      const std::vector<Extended> columns = lu.Inverse(progress);
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          base[static_cast<std::size_t>(r) * n + c] = columns[static_cast<std::size_t>(c) * n + r];
    }
    for (int i = 0; i < n; ++i) power[static_cast<std::size_t>(i) * n + i] = 1;
    for (int step = 0; left > 0; ++step, left >>= 1) {
      progress.Step(step, steps);
      if (left & 1) power = Multiplied(power, base, n);
      if (left > 1) base = Multiplied(base, base, n);
    }
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        SetFloat(result, r, c, power[static_cast<std::size_t>(r) * n + c]);
  }
  result.status = Say(said::kPowerOf, {k});
  return result;
}

}  // namespace linearium::algebra
