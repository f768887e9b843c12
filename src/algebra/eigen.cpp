// Eigenvalues and eigenvectors. Exactly: the roots of the exact characteristic polynomial,
// its rational roots from its factors of degree 1, the others isolated by ball arithmetic
// (Arb) and refined until each part's 80-bit rounding is decided, so every value written is
// the correctly rounded one; eigenvectors of a rational eigenvalue exactly, as the null space
// of A − λE, of an irrational one in 80 bits from the certified eigenvalue.
#include <acb.h>
#include <arb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <mpfr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/operations.h"
#include "exact/exact.h"
#include "workspace/said.h"

namespace linearium::algebra {
namespace {

// The most precision the refining goes to: far beyond what any 80-bit rounding needs unless
// a part lies exactly halfway between two 80-bit values, where the nearer even one is taken.
constexpr slong kMostBits = 1 << 14;

// x's 80-bit rounding, when both ends of its ball round to the same value.
bool Decided(const arb_t x, Extended& out) {
  arf_t lo, hi;
  arf_init(lo);
  arf_init(hi);
  arb_get_lbound_arf(lo, x, 2 * kMostBits);
  arb_get_ubound_arf(hi, x, 2 * kMostBits);
  mpfr_t m;
  mpfr_init2(m, 64);
  arf_get_mpfr(m, lo, MPFR_RNDN);
  const Extended low = mpfr_get_ld(m, MPFR_RNDN);
  arf_get_mpfr(m, hi, MPFR_RNDN);
  const Extended high = mpfr_get_ld(m, MPFR_RNDN);
  mpfr_clear(m);
  arf_clear(lo);
  arf_clear(hi);
  out = low;
  return low == high;
}

}  // namespace

void IrrationalEigenvalues(const fmpz_poly_t factor, int multiplicity,
                           std::vector<Eigenvalue>& roots) {
  const slong degree = fmpz_poly_degree(factor);
  acb_ptr balls = _acb_vec_init(degree);
  std::vector<Eigenvalue> found(static_cast<std::size_t>(degree));
  for (slong bits = 96;; bits *= 2) {
    arb_fmpz_poly_complex_roots(balls, factor, 0, bits);
    bool all = true;
    for (slong i = 0; i < degree; ++i) {
      Eigenvalue& root = found[static_cast<std::size_t>(i)];
      root.multiplicity = multiplicity;
      const bool real = arb_is_zero(acb_imagref(balls + i));
      all = Decided(acb_realref(balls + i), root.re) && all;
      if (real)
        root.im = 0;
      else
        all = Decided(acb_imagref(balls + i), root.im) && all;
    }
    if (all || bits >= kMostBits) break;
  }
  _acb_vec_clear(balls, degree);
  roots.insert(roots.end(), found.begin(), found.end());
}

std::string EigenvalueText(const Eigenvalue& value) {
  if (value.rational) return ExactText(value.exact);
  std::string text(FormatFloat(value.re).View());
  if (value.im != 0) {
    text += value.im < 0 ? " − " : " + ";
    text += std::string(FormatFloat(std::fabs(value.im)).View()) + "i";
  }
  return text;
}

void SortEigenvalues(std::vector<Eigenvalue>& roots) {
  std::stable_sort(roots.begin(), roots.end(), [](const Eigenvalue& a, const Eigenvalue& b) {
    if ((a.im != 0) != (b.im != 0)) return a.im == 0;
    if (a.im == 0 && a.rational && b.rational) return a.exact < b.exact;
    if (a.re != b.re) return a.re < b.re;
    return a.im > b.im;
  });
}

std::vector<RootedFactor> FactorsWithRoots(const fmpz_poly_t p) {
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, p);
  std::vector<RootedFactor> out;
  for (slong i = 0; i < factors->num; ++i) {
    const fmpz_poly_struct* f = factors->p + i;
    const slong degree = fmpz_poly_degree(f);
    if (degree < 1) continue;
    RootedFactor& factor = out.emplace_back();
    factor.multiplicity = static_cast<int>(factors->exp[i]);
    factor.coefficients.resize(static_cast<std::size_t>(degree) + 1);
    for (slong k = 0; k <= degree; ++k)
      fmpz_get_mpz(factor.coefficients[k].get_mpz_t(), f->coeffs + k);
    if (degree > 1) {
      IrrationalEigenvalues(f, factor.multiplicity, factor.roots);
      continue;
    }
    Eigenvalue& root = factor.roots.emplace_back();
    root.rational = true;
    root.multiplicity = factor.multiplicity;
    root.exact = mpq_class(-factor.coefficients[0], factor.coefficients[1]);
    root.exact.canonicalize();
    root.re = Rounded(root.exact);
  }
  fmpz_poly_factor_clear(factors);
  return out;
}

namespace {

std::vector<Eigenvalue> ExactEigenvalues(const AlgebraInput& input, const Progress& progress) {
  fmpz_poly_t z;
  fmpz_poly_init(z);
  {
    fmpq_poly_t p;
    fmpq_poly_init(p);
    ExactCharacteristic(input, progress, p);
    fmpq_poly_get_numerator(z, p);
    fmpq_poly_clear(p);
  }
  // Factoring and refining read no cancel flag either: they run apart as the polynomial did,
  // planned as the rest of the command's work.
  std::vector<Eigenvalue> roots;
  StoppableCall(
      progress,
      ExactSeconds(input, AlgebraCommand::kEigenvalues) -
          ExactSeconds(input, AlgebraCommand::kCharacteristic),
      [&] {
        for (RootedFactor& factor : FactorsWithRoots(z))
          roots.insert(roots.end(), factor.roots.begin(), factor.roots.end());
      },
      [&](Carrier& carrier) {
        slong count = static_cast<slong>(roots.size());
        carrier.Carry(count);
        if (!carrier.Ok() || count < 0 || count > fmpz_poly_degree(z)) return;
        roots.resize(static_cast<std::size_t>(count));
        for (Eigenvalue& root : roots) {
          slong rational = root.rational, multiplicity = root.multiplicity;
          carrier.Carry(rational);
          carrier.Carry(multiplicity);
          carrier.Carry(root.exact);
          carrier.Carry(root.re);
          carrier.Carry(root.im);
          root.rational = rational != 0;
          root.multiplicity = static_cast<int>(multiplicity);
        }
      });
  fmpz_poly_clear(z);
  SortEigenvalues(roots);
  return roots;
}

// A basis of the null space of the rational matrix m (n x n), as columns: one per free unknown.
std::vector<std::vector<mpq_class>> ExactNullSpace(QMatrix& m) {
  const int n = m.Rows();
  QMatrix reduced(n, n);
  const slong rank = fmpq_mat_rref(reduced.get(), m.get());
  std::vector<int> pivots;
  for (slong r = 0, c = 0; r < rank; ++r) {
    while (fmpq_is_zero(fmpq_mat_entry(reduced.get(), r, c))) ++c;
    pivots.push_back(static_cast<int>(c));
  }
  std::vector<bool> is_pivot(n, false);
  for (const int c : pivots) is_pivot[c] = true;
  std::vector<std::vector<mpq_class>> basis;
  for (int f = 0; f < n; ++f) {
    if (is_pivot[f]) continue;
    std::vector<mpq_class> v(n);
    v[f] = 1;
    for (std::size_t i = 0; i < pivots.size(); ++i) {
      mpq_class entry;
      fmpq_get_mpq(entry.get_mpq_t(), fmpq_mat_entry(reduced.get(), static_cast<slong>(i), f));
      v[pivots[i]] = -entry;
    }
    basis.push_back(std::move(v));
  }
  return basis;
}

// The null space of a − λE in 80 bits: the columns the reduction's rounding rule leaves free;
// where it leaves none (λ rounded, the matrix just off singular), one vector by inverse
// iteration. Each vector scaled so that its largest entry is 1.
std::vector<std::vector<Extended>> FloatNullSpace(std::vector<Extended> a, int n, Extended lambda,
                                                  const Progress& progress) {
  for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i) * n + i] -= lambda;
  std::vector<Extended> m = a;
  const FloatReduction reduction = FloatReduce(m, n, n, progress);
  std::vector<bool> is_pivot(n, false);
  for (const int c : reduction.pivots) is_pivot[c] = true;
  std::vector<std::vector<Extended>> basis;
  for (int f = 0; f < n; ++f) {
    if (is_pivot[f]) continue;
    std::vector<Extended> v(n, 0);
    v[f] = 1;
    for (std::size_t i = 0; i < reduction.pivots.size(); ++i)
      v[reduction.pivots[i]] = -m[i * n + f];
    basis.push_back(std::move(v));
  }
  if (basis.empty()) {
    // Inverse iteration: x <- (a)^-1 x, three times, a zero pivot taken as a tiny one.
    FloatLu lu = FactorLu(a, n, progress);
    std::vector<Extended> x(n, 1);
    for (int step = 0; step < 3; ++step) {
      std::vector<Extended> y(n);
      for (int i = 0; i < n; ++i) y[i] = x[lu.perm[i]];
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < i; ++k) y[i] -= lu.lu[static_cast<std::size_t>(i) * n + k] * y[k];
      for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k) y[i] -= lu.lu[static_cast<std::size_t>(i) * n + k] * y[k];
        Extended pivot = lu.lu[static_cast<std::size_t>(i) * n + i];
        if (pivot == 0) pivot = LDBL_EPSILON;
        y[i] /= pivot;
      }
      x = y;
      Extended largest = 0;
      for (const Extended v : x) largest = std::max(largest, std::fabs(v));
      if (largest == 0 || !std::isfinite(largest)) break;
      for (Extended& v : x) v /= largest;
    }
    basis.push_back(x);
  }
  for (std::vector<Extended>& v : basis) {
    Extended largest = 0;
    for (const Extended e : v)
      if (std::fabs(e) > std::fabs(largest)) largest = e;
    if (largest != 0)
      for (Extended& e : v) e /= largest;
  }
  return basis;
}

std::vector<Extended> FloatValues(const AlgebraInput& input) {
  if (!input.values.empty()) return input.values;
  std::vector<Extended> values(static_cast<std::size_t>(input.rows) * input.cols);
  const QMatrix a(*input.exact);
  for (int r = 0; r < input.rows; ++r)
    for (int c = 0; c < input.cols; ++c)
      values[static_cast<std::size_t>(r) * input.cols + c] = Rounded(fmpq_mat_entry(a.get(), r, c));
  return values;
}

}  // namespace

AlgebraResult Eigenvalues(const AlgebraInput& input, bool exact, const Progress& progress) {
  const std::vector<Eigenvalue> roots =
      exact ? ExactEigenvalues(input, progress) : FloatEigenvalues(input, progress);
  AlgebraResult result = Blank(static_cast<int>(roots.size()), 3, exact);
  int real = 0, complex = 0;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const Eigenvalue& root = roots[i];
    const int r = static_cast<int>(i);
    // A rational eigenvalue exactly; an irrational one's parts as their certified roundings,
    // with no exact value (its imaginary part's 0 is exact, as is every multiplicity).
    if (root.rational) {
      SetExact(result, r, 0, root.exact);
    } else {
      SetInexact(result, r, 0, root.re);
    }
    if (root.im == 0) {
      SetFloat(result, r, 1, 0);
    } else {
      SetInexact(result, r, 1, root.im);
    }
    SetFloat(result, r, 2, root.multiplicity);
    if (result.exact)
      fmpq_set_si(result.exact->At(static_cast<std::size_t>(r) * 3 + 2), root.multiplicity, 1);
    (root.im == 0 ? real : complex) += 1;
  }
  result.column_labels = {"Re λ", "Im λ", Say(said::kMultiplicity)};
  result.status = Say(said::kEigenvalueCounts, {real, complex});
  return result;
}

AlgebraResult Eigenvectors(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  const std::vector<Eigenvalue> roots =
      exact ? ExactEigenvalues(input, progress) : FloatEigenvalues(input, progress);
  // Each real eigenvalue's basis, exact where the eigenvalue is rational.
  std::vector<std::vector<mpq_class>> exact_vectors;
  std::vector<std::vector<Extended>> float_vectors;
  std::vector<std::string> labels;
  std::string complex_values;
  const Eigenvalue* defective = nullptr;
  int defective_vectors = 0;
  std::vector<Extended> values;
  for (const Eigenvalue& root : roots) {
    if (root.im != 0) {
      if (root.im > 0)
        complex_values += (complex_values.empty() ? "" : ", ") + EigenvalueText(root) + ", " +
                          EigenvalueText({false, 0, root.re, -root.im, 1});
      continue;
    }
    int found = 0;
    if (root.rational) {
      QMatrix m(*input.exact);
      fmpq_t lambda;
      fmpq_init(lambda);
      fmpq_set_mpq(lambda, root.exact.get_mpq_t());
      for (int i = 0; i < n; ++i)
        fmpq_sub(fmpq_mat_entry(m.get(), i, i), fmpq_mat_entry(m.get(), i, i), lambda);
      fmpq_clear(lambda);
      for (std::vector<mpq_class>& v : ExactNullSpace(m)) {
        exact_vectors.push_back(std::move(v));
        float_vectors.emplace_back();
        ++found;
      }
    } else {
      if (values.empty()) values = FloatValues(input);
      for (std::vector<Extended>& v : FloatNullSpace(values, n, root.re, progress)) {
        exact_vectors.emplace_back();
        float_vectors.push_back(std::move(v));
        ++found;
      }
    }
    for (int k = 0; k < found; ++k) labels.push_back("λ = " + EigenvalueText(root));
    if (found < root.multiplicity && defective == nullptr) {
      defective = &root;
      defective_vectors = found;
    }
  }
  const int count = static_cast<int>(labels.size());
  AlgebraResult result = Blank(n, std::max(count, 1), exact && count > 0, n, count);
  for (int k = 0; k < count; ++k)
    for (int r = 0; r < n; ++r) {
      if (!exact_vectors[k].empty())
        SetExact(result, r, k, exact_vectors[k][r]);
      else
        SetInexact(result, r, k, float_vectors[k][r]);
    }
  result.column_labels = labels;
  if (defective != nullptr)
    result.status = Say(said::kNotDiagonalizable,
                        {EigenvalueText(*defective), defective->multiplicity, defective_vectors});
  else if (!complex_values.empty())
    result.status = Say(said::kComplexWithoutVectors, {complex_values});
  else
    result.status = Say(said::kDiagonalizable);
  return result;
}

}  // namespace linearium::algebra
