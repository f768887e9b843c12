// The 80-bit eigenvalues of a matrix too large for exact work: balanced (rows and columns
// scaled by powers of 2, which change no value's digits), brought to Hessenberg form, then
// the Francis double-shift QR algorithm, as EISPACK's balanc and hqr do it.
#include <cmath>
#include <vector>

#include "algebra/operations.h"
#include "workspace/errors.h"

namespace linearium::algebra {
namespace {

// A similarity scaling: row i is divided by the same f that column i is multiplied by, so the
// eigenvalues stay. Sweeps repeat until one leaves every row as it was.
void Balance(std::vector<Extended>& a, int n) {
  auto at = [&](int r, int c) -> Extended& { return a[static_cast<std::size_t>(r) * n + c]; };
  for (bool done = false; !done;) {
    done = true;
    for (int i = 0; i < n; ++i) {
      Extended c = 0, r = 0;
      for (int j = 0; j < n; ++j)
        if (j != i) {
          c += std::fabs(at(j, i));
          r += std::fabs(at(i, j));
        }
      // With c at 0 the loop below would never end, since 0 times 4 stays 0.
      if (c == 0 || r == 0) continue;
      const Extended s = c + r;
      Extended f = 1, g = r / 2;
      // c stands for the column sum times f squared, to be brought near r. With c = 1 and r = 16,
      // f becomes 4 and c 16.
      while (c < g) {
        f *= 2;
        c *= 4;
      }
      g = r * 2;
      while (c > g) {
        f /= 2;
        c /= 4;
      }
      // The sum after scaling, c f + r / f in the first sums: 32 / 4 = 8 against 17 in that
      // example. Asking for a 5% gain keeps the sweeps from going on over trifles.
      if ((c + r) / f < 0.95L * s) {
        done = false;
        for (int j = 0; j < n; ++j) at(i, j) /= f;
        for (int j = 0; j < n; ++j) at(j, i) *= f;
      }
    }
  }
}

// The eigenvalues of the upper Hessenberg matrix a (destroyed) into re and im; false when an
// eigenvalue does not converge in 60 iterations.
bool HessenbergQr(std::vector<Extended>& a, int n, std::vector<Extended>& re,
                  std::vector<Extended>& im, const Progress& progress) {
  auto A = [&](int r, int c) -> Extended& { return a[static_cast<std::size_t>(r) * n + c]; };
  Extended norm = 0;
  for (int i = 0; i < n; ++i)
    for (int j = std::max(i - 1, 0); j < n; ++j) norm += std::fabs(A(i, j));
  int nn = n - 1;
  // The sum of the exceptional shifts taken off the diagonal so far; each eigenvalue gets it back
  // when stored.
  Extended t = 0;
  while (nn >= 0) {
    progress.Step(n - nn, n);
    int its = 0, l = 0;
    do {
      // Finds where the active block l..nn starts: below a subdiagonal entry too small to change
      // its diagonal neighbours' sum, or at 0.
      for (l = nn; l >= 1; --l) {
        Extended s = std::fabs(A(l - 1, l - 1)) + std::fabs(A(l, l));
        if (s == 0) s = norm;
        if (std::fabs(A(l, l - 1)) + s == s) {
          A(l, l - 1) = 0;
          break;
        }
      }
      Extended x = A(nn, nn);
      if (l == nn) {
        // A block of one row is an eigenvalue. Once nn drops, l exceeds nn - 1, so the continue
        // leaves the inner loop and the iteration count restarts.
        re[nn] = x + t;
        im[nn--] = 0;
        continue;
      }
      Extended y = A(nn - 1, nn - 1), w = A(nn, nn - 1) * A(nn - 1, nn);
      if (l == nn - 1) {
        const Extended p = 0.5L * (y - x), q = p * p + w;
        Extended z = std::sqrt(std::fabs(q));
        x += t;
        if (q >= 0) {
          // p and the root are added with like signs, so nothing cancels; the other eigenvalue
          // follows from the product of the two, -w. For rows 2 1 and 1 2: p = 0, w = 1, z = 1,
          // giving 3 and 1.
          z = p + std::copysign(z, p);
          re[nn - 1] = re[nn] = x + z;
          if (z != 0) re[nn] = x - w / z;
          im[nn - 1] = im[nn] = 0;
        } else {
          re[nn - 1] = re[nn] = x + p;
          im[nn - 1] = -(im[nn] = z);
        }
        nn -= 2;
        continue;
      }
      if (its == 60) return false;
      if (its == 10 || its == 20) {
        // An exceptional shift, when the ordinary ones stall.
        t += x;
        for (int i = 0; i <= nn; ++i) A(i, i) -= x;
        const Extended s = std::fabs(A(nn, nn - 1)) + std::fabs(A(nn - 1, nn - 2));
        y = x = 0.75L * s;
        w = -0.4375L * s * s;
      }
      ++its;
      int m = nn - 2;
      Extended p = 0, q = 0, r = 0, z = 0;
      // Looks upward for the lowest row where the double shift can start, p, q, r being the scaled
      // first column of the shifted product. The division is by a subdiagonal entry the search for
      // l found not negligible.
      for (; m >= l; --m) {
        z = A(m, m);
        r = x - z;
        Extended s = y - z;
        p = (r * s - w) / A(m + 1, m) + A(m, m + 1);
        q = A(m + 1, m + 1) - z - r - s;
        r = A(m + 2, m + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        if (m == l) break;
        const Extended u = std::fabs(A(m, m - 1)) * (std::fabs(q) + std::fabs(r));
        const Extended v =
            std::fabs(p) * (std::fabs(A(m - 1, m - 1)) + std::fabs(z) + std::fabs(A(m + 1, m + 1)));
        // Starting at m disturbs the entry left of it only negligibly here.
        if (u + v == v) break;
      }
      for (int i = m + 2; i <= nn; ++i) {
        A(i, i - 2) = 0;
        if (i != m + 2) A(i, i - 3) = 0;
      }
      for (int k = m; k <= nn - 1; ++k) {
        if (k != m) {
          p = A(k, k - 1);
          q = A(k + 1, k - 1);
          // The last reflection spans two rows, not three.
          r = k != nn - 1 ? A(k + 2, k - 1) : 0;
          if ((x = std::fabs(p) + std::fabs(q) + std::fabs(r)) != 0) {
            p /= x;
            q /= x;
            r /= x;
          }
        }
        const Extended s = std::copysign(std::sqrt(p * p + q * q + r * r), p);
        if (s == 0) continue;
        if (k == m) {
          if (l != m) A(k, k - 1) = -A(k, k - 1);
        } else {
          // x still holds the scale divided out above; it is reused for the reflection below.
          A(k, k - 1) = -s * x;
        }
        p += s;
        x = p / s;
        y = q / s;
        z = r / s;
        q /= p;
        r /= p;
        for (int j = k; j <= nn; ++j) {
          p = A(k, j) + q * A(k + 1, j);
          if (k != nn - 1) {
            p += r * A(k + 2, j);
            A(k + 2, j) -= p * z;
          }
          A(k + 1, j) -= p * y;
          A(k, j) -= p * x;
        }
        // Columns k to k + 2 are zero below row k + 3. Rows above l are left alone, as only
        // eigenvalues are wanted.
        const int last = std::min(nn, k + 3);
        for (int i = l; i <= last; ++i) {
          p = x * A(i, k) + y * A(i, k + 1);
          if (k != nn - 1) {
            p += z * A(i, k + 2);
            A(i, k + 2) -= p * r;
          }
          A(i, k + 1) -= p * q;
          A(i, k) -= p;
        }
      }
    } while (l < nn - 1);
  }
  return true;
}

}  // namespace

std::vector<Eigenvalue> FloatEigenvalues(const AlgebraInput& input, const Progress& progress) {
  const int n = input.rows;
  std::vector<Extended> a = input.values;
  Balance(a, n);
  ToHessenberg(a, n, progress);
  std::vector<Extended> re(n), im(n);
  if (!HessenbergQr(a, n, re, im, progress)) throw EInvalidOp();
  std::vector<Eigenvalue> values;
  for (int i = 0; i < n; ++i) {
    bool counted = false;
    // Only exactly equal values are merged; roundings that differ in the last bit stay separate
    // eigenvalues.
    for (Eigenvalue& value : values)
      if (value.re == re[i] && value.im == im[i]) {
        ++value.multiplicity;
        counted = true;
      }
    if (!counted) values.push_back({false, 0, re[i], im[i], 1});
  }
  SortEigenvalues(values);
  return values;
}

}  // namespace linearium::algebra
