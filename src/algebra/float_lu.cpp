#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "algebra/operations.h"
#include "calc/product_sums.h"

namespace linearium::algebra {
namespace {

// Columns factored together before the rest of the matrix is updated, and rows solved
// together: the updates are then products, whose sums stay in registers across a whole block
// rather than each element being loaded and stored (ten bytes each way) once per column.
constexpr int kBlock = 48;
constexpr int kUpdateColumns = 256;

}  // namespace

FloatLu FactorLu(std::vector<Extended> m, int n, const Progress& progress, int parts) {
  FloatLu lu;
  lu.n = n;
  lu.perm.resize(n);
  for (int i = 0; i < n; ++i) lu.perm[i] = i;
  auto at = [&](int r, int c) -> Extended& { return m[static_cast<std::size_t>(r) * n + c]; };
  std::vector<Extended> products;
  for (int j = 0; j < n; j += kBlock) {
    progress.Step(j, parts * n);
    const int b = std::min(kBlock, n - j);
    // The block's columns eliminated one by one below the diagonal and within the block; the
    // multipliers are kept where the eliminated entries were.
    for (int c = j; c < j + b; ++c) {
      int best = c;
      for (int r = c + 1; r < n; ++r)
        if (std::fabs(at(r, c)) > std::fabs(at(best, c))) best = r;
      const Extended pivot = Checked(at(best, c));
      if (pivot == 0) {
        lu.zero_pivot = true;
        lu.stop = c;
        lu.lu = std::move(m);
        return lu;
      }
      if (best != c) {
        for (int k = 0; k < n; ++k) std::swap(at(c, k), at(best, k));
        std::swap(lu.perm[c], lu.perm[best]);
        lu.negative = !lu.negative;
      }
      for (int r = c + 1; r < n; ++r) {
        const Extended factor = at(r, c) / pivot;
        at(r, c) = factor;
        if (factor == 0) continue;
        for (int k = c + 1; k < j + b; ++k) at(r, k) -= factor * at(c, k);
      }
    }
    const int rest = n - j - b;
    if (rest <= 0) break;
    // The block's rows right of it, solved by the block's unit lower triangle.
    for (int c = j; c < j + b; ++c)
      for (int r = c + 1; r < j + b; ++r) {
        const Extended factor = at(r, c);
        if (factor == 0) continue;
        for (int k = j + b; k < n; ++k) at(r, k) -= factor * at(c, k);
      }
    // The rest less the multipliers times those rows, as one product: the rows come from the
    // multipliers as they lie, the columns from a copy of the block's rows turned over.
    std::vector<Extended> top(static_cast<std::size_t>(rest) * b);
    for (int c = 0; c < rest; ++c)
      for (int k = 0; k < b; ++k) top[static_cast<std::size_t>(c) * b + k] = at(j + k, j + b + c);
    // A few hundred columns at a time, so that the products take a few megabytes at most.
    for (int c0 = 0; c0 < rest; c0 += kUpdateColumns) {
      const int width = std::min(kUpdateColumns, rest - c0);
      products.resize(static_cast<std::size_t>(rest) * width);
      SumProducts(&at(j + b, j), n, &top[static_cast<std::size_t>(c0) * b], b, rest, b, width,
                  products.data(), rest);
      for (int r = 0; r < rest; ++r) {
        Extended* row = &at(j + b + r, j + b + c0);
        for (int c = 0; c < width; ++c) row[c] -= products[static_cast<std::size_t>(c) * rest + r];
      }
    }
  }
  lu.lu = std::move(m);
  return lu;
}

Extended FloatLu::Determinant() const {
  if (zero_pivot) return 0;
  Extended det = negative ? -1 : 1;
  for (int i = 0; i < n; ++i) {
    det = Checked(det * lu[static_cast<std::size_t>(i) * n + i]);
  }
  return det;
}

namespace {

// What the magnitudes of the terms of entry (r, k) of the factored matrix sum to
// (RoundingRule): the entry as read, and each multiplier of row r in a column before
// `through` times U's entry in column k.
Extended Terms(const FloatLu& f, const std::vector<Extended>& a, int r, int k, int through) {
  const int n = f.n;
  Extended sum = std::fabs(a[static_cast<std::size_t>(f.perm[r]) * n + k]);
  const Extended* multipliers = &f.lu[static_cast<std::size_t>(r) * n];
  for (int p = 0; p < std::min(r, through); ++p)
    sum += std::fabs(multipliers[p]) * std::fabs(f.lu[static_cast<std::size_t>(p) * n + k]);
  return sum;
}

}  // namespace

bool FloatLu::Singular(const std::vector<Extended>& a) const {
  if (zero_pivot) return true;
  const RoundingRule rule(n, n);
  for (int k = 0; k < n; ++k)
    if (rule.Dust(lu[static_cast<std::size_t>(k) * n + k], Terms(*this, a, k, k, k))) return true;
  return false;
}

bool FloatLu::RoundingDecided(const std::vector<Extended>& a) const {
  if (!zero_pivot) return Singular(a);
  // The column the factoring stopped at is 0 from its diagonal down: rounded there when some
  // of those entries were made of terms.
  for (int r = stop; r < n; ++r)
    if (Terms(*this, a, r, stop, stop) != 0) return true;
  return false;
}

std::vector<Extended> FloatLu::Solve(const std::vector<Extended>& b) const {
  // P A = L U: L y = P b, then U x = y.
  std::vector<Extended> x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Extended* row = &lu[static_cast<std::size_t>(i) * n];
    Extended sum = b[perm[i]];
    for (int k = 0; k < i; ++k) sum -= row[k] * x[k];
    x[i] = sum;
  }
  for (int i = n - 1; i >= 0; --i) {
    const Extended* row = &lu[static_cast<std::size_t>(i) * n];
    Extended sum = x[i];
    for (int k = i + 1; k < n; ++k) sum -= row[k] * x[k];
    x[i] = Checked(sum / row[i]);
  }
  return x;
}

std::vector<Extended> FloatLu::Inverse(const Progress& progress) const {
  // P A = L U, so the inverse is U^-1 L^-1 P: L Y = P solved, then U X = Y. X is kept by
  // columns; a block of rows at a time takes the rows already solved as one product.
  const auto size = static_cast<std::size_t>(n);
  std::vector<Extended> x(size * size, 0);  // column c from x[c * n]
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(perm[i]) * n + i] = 1;
  auto l = [&](int r, int c) { return lu[static_cast<std::size_t>(r) * n + c]; };
  std::vector<Extended> products;
  auto subtract_products = [&](int i0, int b, int k0, int k1) {
    if (k1 <= k0) return;
    products.resize(static_cast<std::size_t>(b) * n);
    SumProducts(&lu[static_cast<std::size_t>(i0) * n + k0], n, &x[k0], n, b, k1 - k0, n,
                products.data(), b);
    for (int c = 0; c < n; ++c)
      for (int r = 0; r < b; ++r)
        x[static_cast<std::size_t>(c) * n + i0 + r] -=
            products[static_cast<std::size_t>(c) * b + r];
  };
  for (int i0 = 0; i0 < n; i0 += kBlock) {
    progress.Step(n + i0 / 2, 2 * n);
    const int b = std::min(kBlock, n - i0);
    subtract_products(i0, b, 0, i0);
    for (int i = i0; i < i0 + b; ++i)
      for (int k = i0; k < i; ++k) {
        const Extended factor = l(i, k);
        if (factor == 0) continue;
        for (int c = 0; c < n; ++c)
          x[static_cast<std::size_t>(c) * n + i] -= factor * x[static_cast<std::size_t>(c) * n + k];
      }
  }
  for (int i1 = n; i1 > 0; i1 -= kBlock) {
    progress.Step(n + (2 * n - i1) / 2, 2 * n);
    const int i0 = std::max(0, i1 - kBlock);
    subtract_products(i0, i1 - i0, i1, n);
    for (int i = i1 - 1; i >= i0; --i) {
      for (int k = i + 1; k < i1; ++k) {
        const Extended factor = l(i, k);
        if (factor == 0) continue;
        for (int c = 0; c < n; ++c)
          x[static_cast<std::size_t>(c) * n + i] -= factor * x[static_cast<std::size_t>(c) * n + k];
      }
      const Extended pivot = l(i, i);
      for (int c = 0; c < n; ++c) x[static_cast<std::size_t>(c) * n + i] /= pivot;
    }
  }
  return x;
}

}  // namespace linearium::algebra
