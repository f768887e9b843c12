#include <cmath>
#include <utility>

#include "algebra/operations.h"

namespace linearium::algebra {
namespace {

// The base-2 logarithm of a magnitude, -infinity for 0.
float Log2(Extended x) { return static_cast<float>(std::log2(std::fabs(x))); }

}  // namespace

FloatReduction FloatReduce(std::vector<Extended>& m, int rows, int cols, const Progress& progress) {
  auto at = [&](int r, int c) -> Extended& { return m[static_cast<std::size_t>(r) * cols + c]; };
  const RoundingRule rule(rows, cols);
  FloatReduction out;
  std::vector<int>& pivots = out.pivots;
  // Forward: each column's entries below the pivot rows eliminated. Beside each entry, the
  // scale of the terms it was made of: its own magnitude at first, then for each row operation
  // the multiplier's magnitude times the pivot row's scale where that is larger. That scale,
  // not the entry, says how much rounding the entry may carry, a cancelled pivot row's
  // included. Scales are kept as base-2 logarithms in floats: a factor of two is precision
  // enough, the 80-bit range fits, and the elimination moves a quarter of the bytes it would
  // with 80-bit scales (which doubled its time).
  std::vector<float> scales(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) scales[i] = Log2(m[i]);
  auto scale_at = [&](int r, int c) -> float& {
    return scales[static_cast<std::size_t>(r) * cols + c];
  };
  auto terms_at = [&](int r, int c) { return std::exp2(static_cast<Extended>(scale_at(r, c))); };
  int row = 0;
  for (int c = 0; c < cols && row < rows; ++c) {
    progress.Step(c, 2 * cols);
    // The largest entry that is not rounding dust.
    int best = -1;
    bool rounded = false;
    for (int r = row; r < rows; ++r) {
      const Extended x = at(r, c);
      if (rule.Dust(x, terms_at(r, c))) {
        rounded = rounded || terms_at(r, c) != 0;
        continue;
      }
      if (best < 0 || std::fabs(x) > std::fabs(at(best, c))) best = r;
    }
    if (best < 0) {
      // No pivot here: decided by rounding when some entry was made of terms.
      if (rounded) out.rounding_decided = true;
      for (int r = row; r < rows; ++r) at(r, c) = 0;
      continue;
    }
    Checked(at(best, c));
    if (best != row)
      for (int k = 0; k < cols; ++k) {
        std::swap(at(row, k), at(best, k));
        std::swap(scale_at(row, k), scale_at(best, k));
      }
    const Extended pivot = at(row, c);
    const Extended* pivot_row = &at(row, 0);
    const float* pivot_scales = &scale_at(row, 0);
    for (int r = row + 1; r < rows; ++r) {
      const Extended factor = at(r, c) / pivot;
      at(r, c) = 0;
      if (factor == 0) continue;
      Extended* target = &at(r, 0);
      for (int k = c + 1; k < cols; ++k) target[k] -= factor * pivot_row[k];
      const float size = Log2(factor);
      float* target_scales = &scale_at(r, 0);
      for (int k = c + 1; k < cols; ++k)
        target_scales[k] = std::max(target_scales[k], size + pivot_scales[k]);
    }
    pivots.push_back(c);
    ++row;
  }
  scales = {};
  // Backward: each pivot row divided by its pivot, then taken from the rows above it.
  for (int p = static_cast<int>(pivots.size()) - 1; p >= 0; --p) {
    progress.Step(2 * cols - p - 1, 2 * cols);
    const int c = pivots[p];
    Extended* pivot_row = &at(p, 0);
    const Extended pivot = pivot_row[c];
    for (int k = c + 1; k < cols; ++k) pivot_row[k] /= pivot;
    pivot_row[c] = 1;
    for (int r = 0; r < p; ++r) {
      const Extended factor = at(r, c);
      if (factor == 0) continue;
      Extended* target = &at(r, 0);
      for (int k = c + 1; k < cols; ++k) target[k] -= factor * pivot_row[k];
      target[c] = 0;
    }
  }
  for (const Extended x : m) Checked(x);
  return out;
}

}  // namespace linearium::algebra
