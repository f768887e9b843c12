#include <algorithm>
#include <cmath>
#include <utility>

#include "algebra/operations.h"
#include "calc/product_sums.h"

namespace linearium::algebra {
namespace {

// Pivot rows taken from the rows above together, and the columns updated at a time: as the LU
// factorisation blocks its updates (float_lu.cpp).
constexpr int kBlock = 48;
constexpr int kBackBlock = 48;
constexpr int kUpdateColumns = 256;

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
  // A panel of columns at a time: its columns eliminated one by one as above, each row's
  // multipliers kept; then the columns right of it take all the panel's row operations at once,
  // values as one product and scales as the largest of the multipliers' sizes plus the pivot
  // rows' scales. Each pivot row is taken with the same multiplier and the same scales as one
  // by one; only the order of the roundings of a sum differs.
  std::vector<Extended> factors, left, turned, products;
  // `inner` rows from `source` on, columns `first` to `first + width`, turned into `turned`
  // column by column: the right operand of SumProducts.
  auto turn = [&](int source, int inner, int first, int width) {
    turned.resize(static_cast<std::size_t>(width) * inner);
    for (int k = 0; k < width; ++k)
      for (int j = 0; j < inner; ++j)
        turned[static_cast<std::size_t>(k) * inner + j] = at(source + j, first + k);
  };
  // Rows `target` to `target + count`, columns `first` on, less `multiples` (count x inner, by
  // rows) times `turned`: a few hundred columns at a time.
  auto subtract_products = [&](const std::vector<Extended>& multiples, int inner, int target,
                               int count, int first, int width) {
    for (int k0 = 0; k0 < width; k0 += kUpdateColumns) {
      const int chunk = std::min(kUpdateColumns, width - k0);
      products.resize(static_cast<std::size_t>(count) * chunk);
      SumProducts(multiples.data(), inner, &turned[static_cast<std::size_t>(k0) * inner], inner,
                  count, inner, chunk, products.data(), count);
      for (int r = 0; r < count; ++r) {
        Extended* values = &at(target + r, first + k0);
        for (int k = 0; k < chunk; ++k)
          values[k] -= products[static_cast<std::size_t>(k) * count + r];
      }
    }
  };
  int row = 0;
  for (int c0 = 0; c0 < cols && row < rows; c0 += kBlock) {
    const int c1 = std::min(cols, c0 + kBlock);
    const int top = row;  // the panel's first pivot row
    factors.assign(static_cast<std::size_t>(rows - top) * kBlock, 0);
    auto factor_at = [&](int r, int j) -> Extended& {
      return factors[static_cast<std::size_t>(r - top) * kBlock + j];
    };
    int found = 0;  // the panel's pivots so far
    for (int c = c0; c < c1 && row < rows; ++c) {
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
      if (best != row) {
        for (int k = 0; k < cols; ++k) {
          std::swap(at(row, k), at(best, k));
          std::swap(scale_at(row, k), scale_at(best, k));
        }
        for (int j = 0; j < found; ++j) std::swap(factor_at(row, j), factor_at(best, j));
      }
      const Extended pivot = at(row, c);
      const Extended* pivot_row = &at(row, 0);
      const float* pivot_scales = &scale_at(row, 0);
      for (int r = row + 1; r < rows; ++r) {
        const Extended factor = at(r, c) / pivot;
        at(r, c) = 0;
        factor_at(r, found) = factor;
        if (factor == 0) continue;
        Extended* target = &at(r, 0);
        for (int k = c + 1; k < c1; ++k) target[k] -= factor * pivot_row[k];
        const float size = Log2(factor);
        float* target_scales = &scale_at(r, 0);
        for (int k = c + 1; k < c1; ++k)
          target_scales[k] = std::max(target_scales[k], size + pivot_scales[k]);
      }
      pivots.push_back(c);
      ++found;
      ++row;
    }
    const int width = cols - c1;
    if (found == 0 || width == 0) continue;
    // The columns right of the panel: row r's scales widened by its first j_end multipliers
    // times those pivot rows' scales.
    auto widen_scales = [&](int r, int j_end) {
      float* target_scales = &scale_at(r, c1);
      for (int j = 0; j < j_end; ++j) {
        const Extended factor = factor_at(r, j);
        if (factor == 0) continue;
        const float size = Log2(factor);
        const float* source_scales = &scale_at(top + j, c1);
        for (int k = 0; k < width; ++k)
          target_scales[k] = std::max(target_scales[k], size + source_scales[k]);
      }
    };
    // First the pivot rows, each by the ones above it.
    for (int i = 1; i < found; ++i) {
      Extended* target = &at(top + i, c1);
      for (int j = 0; j < i; ++j) {
        const Extended factor = factor_at(top + i, j);
        if (factor == 0) continue;
        const Extended* source = &at(top + j, c1);
        for (int k = 0; k < width; ++k) target[k] -= factor * source[k];
      }
      widen_scales(top + i, i);
    }
    // Then every row below them: the values as one product, a few hundred columns at a time.
    const int below = rows - row;
    if (below == 0) continue;
    turn(top, found, c1, width);
    left.resize(static_cast<std::size_t>(below) * found);
    for (int r = 0; r < below; ++r)
      for (int j = 0; j < found; ++j)
        left[static_cast<std::size_t>(r) * found + j] = factor_at(row + r, j);
    subtract_products(left, found, row, below, c1, width);
    for (int r = row; r < rows; ++r) widen_scales(r, found);
  }
  scales = {};
  // Backward: each pivot row divided by its pivot, then taken from the rows above it. A row's
  // multiple of a pivot row is its entry in that pivot's column as the forward pass left it
  // (the pivot rows below have zeros there), so the pivot rows go a block at a time: reduced
  // among themselves, then taken from all the rows above as one product, whose sums stay in
  // registers across the block.
  const int count = static_cast<int>(pivots.size());
  std::vector<Extended> multipliers;
  for (int p1 = count; p1 > 0; p1 -= kBackBlock) {
    progress.Step(2 * cols - p1, 2 * cols);
    const int p0 = std::max(0, p1 - kBackBlock);
    for (int p = p1 - 1; p >= p0; --p) {
      const int c = pivots[p];
      Extended* pivot_row = &at(p, 0);
      const Extended pivot = pivot_row[c];
      for (int k = c + 1; k < cols; ++k) pivot_row[k] /= pivot;
      pivot_row[c] = 1;
      for (int r = p0; r < p; ++r) {
        const Extended factor = at(r, c);
        if (factor == 0) continue;
        Extended* target = &at(r, 0);
        for (int k = c + 1; k < cols; ++k) target[k] -= factor * pivot_row[k];
        target[c] = 0;
      }
    }
    if (p0 == 0) break;
    // The rows above less their multipliers times the block's rows, right of the block's first
    // pivot column.
    const int b = p1 - p0, first = pivots[p0], width = cols - first;
    multipliers.resize(static_cast<std::size_t>(p0) * b);
    for (int r = 0; r < p0; ++r)
      for (int j = 0; j < b; ++j) {
        Extended& entry = at(r, pivots[p0 + j]);
        multipliers[static_cast<std::size_t>(r) * b + j] = entry;
        entry = 0;
      }
    turn(p0, b, first, width);
    // The block's pivot columns end 0 in the rows above: their entries, the multipliers, were
    // set to 0 there, and the block rows' 1s are left out of the product.
    for (int j = 0; j < b; ++j)
      turned[static_cast<std::size_t>(pivots[p0 + j] - first) * b + j] = 0;
    subtract_products(multipliers, b, 0, p0, first, width);
  }
  for (const Extended x : m) Checked(x);
  return out;
}

}  // namespace linearium::algebra
