#include <algorithm>

#include "algebra/operations.h"

namespace linearium::algebra {
namespace {

// The solutions read off the reduced form R of [A, b], whose pivot rows have their pivots in
// the given columns: none when b's column holds a pivot; otherwise x = column 1 + x_f * column
// 2 + ... for the free unknowns x_f, column 1 the particular solution with every free unknown 0,
// and for each free unknown a column solving A v = 0 with it 1 and the other free ones 0.
template <typename Number, typename Entry, typename Put>
AlgebraResult Solutions(int unknowns, const std::vector<int>& pivots, bool exact, Entry r_at,
                        Put put) {
  if (!pivots.empty() && pivots.back() == unknowns) {
    AlgebraResult none = Blank(unknowns, 1, false, 0, 0);
    none.status = Say(said::kInconsistent);
    return none;
  }
  std::vector<bool> is_pivot(unknowns, false);
  for (const int c : pivots) is_pivot[c] = true;
  std::vector<int> free;
  for (int c = 0; c < unknowns; ++c)
    if (!is_pivot[c]) free.push_back(c);
  AlgebraResult result = Blank(unknowns, 1 + static_cast<int>(free.size()), exact);
  for (int u = 0; u < unknowns; ++u)
    for (int col = 0; col < result.cols; ++col) put(result, u, col, Number(0));
  for (std::size_t i = 0; i < pivots.size(); ++i)
    put(result, pivots[i], 0, r_at(static_cast<int>(i), unknowns));
  for (std::size_t f = 0; f < free.size(); ++f) {
    const int column = 1 + static_cast<int>(f);
    put(result, free[f], column, Number(1));
    for (std::size_t i = 0; i < pivots.size(); ++i)
      put(result, pivots[i], column, Number(-r_at(static_cast<int>(i), free[f])));
  }
  result.status = free.empty() ? Say(said::kUniqueSolution) : InfinitelyManySolutions(free);
  if (!free.empty()) {
    result.column_labels.push_back(Say(said::kParticularColumn));
    for (const int f : free) result.column_labels.push_back("x" + std::to_string(f + 1));
  }
  return result;
}

}  // namespace

AlgebraResult Solve(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int unknowns = input.cols - 1;
  if (exact) {
    const ReducedRows reduced(input, progress);
    std::vector<int> pivots;
    for (int r = 0; r < reduced.rank; ++r) {
      int c = 0;
      while (fmpz_is_zero(reduced.Numerator(r, c))) ++c;
      pivots.push_back(c);
    }
    return Solutions<mpq_class>(
        unknowns, pivots, true, [&](int r, int c) { return reduced.At(r, c); },
        [](AlgebraResult& result, int r, int c, const mpq_class& value) {
          SetExact(result, r, c, value);
        });
  }
  if (input.rows == unknowns) {
    // n equations in n unknowns: through the blocked LU factorisation the determinant and the
    // inverse use, a quarter of the reduction's time at order 1000. Where a pivot is 0 or
    // rounding dust, the reduction below decides the case (none, or infinitely many).
    const int n = unknowns;
    std::vector<Extended> a(static_cast<std::size_t>(n) * n), b(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
      const Extended* row = &input.values[static_cast<std::size_t>(r) * input.cols];
      std::copy(row, row + n, &a[static_cast<std::size_t>(r) * n]);
      b[r] = row[n];
    }
    const FloatLu lu = FactorLu(a, n, progress);
    if (!lu.Singular(a)) {
      const std::vector<Extended> x = lu.Solve(b);
      std::vector<int> pivots(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) pivots[i] = i;
      return Solutions<Extended>(
          unknowns, pivots, false, [&](int r, int) { return x[r]; },
          [](AlgebraResult& result, int r, int c, Extended value) {
            SetFloat(result, r, c, value);
          });
    }
  }
  std::vector<Extended> m = input.values;
  const FloatReduction reduction = FloatReduce(m, input.rows, input.cols, progress);
  AlgebraResult result = Solutions<Extended>(
      unknowns, reduction.pivots, false,
      [&](int r, int c) { return m[static_cast<std::size_t>(r) * input.cols + c]; },
      [](AlgebraResult& result, int r, int c, Extended value) { SetFloat(result, r, c, value); });
  if (reduction.rounding_decided) result.rounded_rank = static_cast<int>(reduction.pivots.size());
  return result;
}

}  // namespace linearium::algebra
