#include <cfloat>
#include <cmath>
#include <utility>

#include "algebra/operations.h"

namespace linearium::algebra {
std::vector<int> FloatReduce(std::vector<Extended>& m, int rows, int cols,
                             const Progress& progress) {
  // Entries within this of zero are zero: the rounding of the elimination, relative to the
  // largest entry, grows with the matrix's size.
  const Extended tolerance =
      static_cast<Extended>(std::max(rows, cols)) * LDBL_EPSILON * LargestMagnitude(m);
  auto at = [&](int r, int c) -> Extended& { return m[static_cast<std::size_t>(r) * cols + c]; };
  std::vector<int> pivots;
  int row = 0;
  for (int c = 0; c < cols && row < rows; ++c) {
    progress.Step(c, cols);
    int best = row;
    for (int r = row + 1; r < rows; ++r)
      if (std::fabs(at(r, c)) > std::fabs(at(best, c))) best = r;
    Checked(at(best, c));
    if (std::fabs(at(best, c)) <= tolerance) {
      for (int r = row; r < rows; ++r) at(r, c) = 0;
      continue;
    }
    if (best != row)
      for (int k = 0; k < cols; ++k) std::swap(at(row, k), at(best, k));
    const Extended pivot = at(row, c);
    for (int k = c; k < cols; ++k) at(row, k) /= pivot;
    at(row, c) = 1;
    Extended* pivot_row = &at(row, 0);
    for (int r = 0; r < rows; ++r) {
      if (r == row) continue;
      const Extended factor = at(r, c);
      if (factor == 0) continue;
      Extended* target = &at(r, 0);
      for (int k = c; k < cols; ++k) target[k] -= factor * pivot_row[k];
      target[c] = 0;
    }
    pivots.push_back(c);
    ++row;
  }
  for (const Extended x : m) Checked(x);
  return pivots;
}

}  // namespace linearium::algebra
