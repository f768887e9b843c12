// "Ход решения" of the trace, the characteristic polynomial, the eigenvalues and the
// eigenvectors, in exact fractions where they are exact.
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>

#include <string>
#include <vector>

#include "algebra/operations.h"
#include "derivation/derivation.h"
#include "exact/exact.h"
#include "workspace/convert.h"
#include "workspace/said.h"

namespace linearium::derivation {
namespace {

// A polynomial in λ, its coefficients from λ^0 up.
using Polynomial = std::vector<mpq_class>;

// Multiplies by convolution: the coefficients of λ^i and λ^j meet in λ^(i+j), so {-2, 1} times
// {-3, 1}, that is (λ − 2)(λ − 3), gives {6, -5, 1}. Both operands need at least one coefficient,
// since the size of the result is computed unsigned; zero is written {0}, not an empty vector.
Polynomial Times(const Polynomial& p, const Polynomial& q) {
  Polynomial out(p.size() + q.size() - 1);
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = 0; j < q.size(); ++j) out[i + j] += p[i] * q[j];
  return out;
}

// Adds sign times q to p in place. p grows to fit q but never shrinks, so terms that cancel leave
// zero coefficients at the top and the size is only an upper bound on the degree; Text drops those
// zeros when printing.
void Add(Polynomial& p, const Polynomial& q, int sign) {
  if (p.size() < q.size()) p.resize(q.size());
  for (std::size_t i = 0; i < q.size(); ++i) p[i] += sign * q[i];
}

std::string Text(const Polynomial& p) {
  std::vector<std::string> texts;
  // The coefficients are stored from λ^0 up but handed on highest power first. Leading zeros are
  // then dropped down to a last remaining "0", so {3, 0, 0} becomes the constant 3 and the zero
  // polynomial still has a text.
  for (std::size_t k = p.size(); k-- > 0;) texts.push_back(ExactText(p[k]));
  while (texts.size() > 1 && texts.front() == "0") texts.erase(texts.begin());
  return algebra::PolynomialText(texts);
}

// An entry of λE − A, in parentheses when it has two terms or a sign.
std::string Entry(const Polynomial& p) {
  const std::string text = Text(p);
  // Looks at the constant and the λ coefficient only, which is enough for entries of λE − A: λ − 2
  // counts as two terms, while a bare λ, stored as {0, 1}, counts as one and needs no parentheses.
  const bool two_terms = p.size() > 1 && p[0] != 0 && p[1] != 0;
  return two_terms || text.rfind("−", 0) == 0 ? "(" + text + ")" : text;
}

using PolynomialMatrix = std::vector<std::vector<Polynomial>>;

// The determinant of a polynomial matrix along its first row.
Polynomial Determinant(const PolynomialMatrix& m) {
  const std::size_t n = m.size();
  // The recursion ends at order 1. Each level spawns n minors, so the work grows like n!; that is
  // affordable because the caller passes minors of order 3 at most.
  if (n == 1) return m[0][0];
  Polynomial sum{0};
  for (std::size_t c = 0; c < n; ++c) {
    PolynomialMatrix minor;
    for (std::size_t r = 1; r < n; ++r) {
      minor.emplace_back();
      for (std::size_t k = 0; k < n; ++k)
        if (k != c) minor.back().push_back(m[r][k]);
    }
    // Cofactor signs alternate along the first row, starting with plus at column 0.
    Add(sum, Times(m[0][c], Determinant(minor)), c % 2 == 0 ? 1 : -1);
  }
  return sum;
}

// The exact characteristic polynomial, over FLINT.
Polynomial Characteristic(const Matrix& a) {
  const slong n = static_cast<slong>(a.size());
  fmpq_mat_t m;
  fmpq_mat_init(m, n, n);
  for (slong r = 0; r < n; ++r)
    for (slong c = 0; c < n; ++c) fmpq_set_mpq(fmpq_mat_entry(m, r, c), a[r][c].get_mpq_t());
  fmpq_poly_t p;
  fmpq_poly_init(p);
  fmpq_mat_charpoly(p, m);
  // The characteristic polynomial of an n×n matrix has degree n, hence n + 1 coefficients. The
  // elements are constructed here, so fmpq_get_mpq below writes into initialized numbers.
  Polynomial out(static_cast<std::size_t>(n) + 1);
  fmpq_t c;
  fmpq_init(c);
  for (slong k = 0; k <= n; ++k) {
    fmpq_poly_get_coeff_fmpq(c, p, k);
    fmpq_get_mpq(out[k].get_mpq_t(), c);
  }
  // FLINT objects are not freed by destructors, so each init above needs its clear; an early
  // return added before this point would leak them.
  fmpq_clear(c);
  fmpq_poly_clear(p);
  fmpq_mat_clear(m);
  return out;
}

// det(λE − A): for orders 2 to 4 expanded along the first row, each minor's polynomial shown;
// beyond, the method named.
Polynomial CharacteristicSteps(Derivation& d, const Matrix& a) {
  const int n = static_cast<int>(a.size());
  d.steps.push_back(Shown(a, "A ="));
  // Order 1 takes this branch too, as it has no minors worth showing.
  if (n < 2 || n > 4) {
    const Polynomial p = Characteristic(a);
    d.steps.push_back(Note(Say(said::kCharacteristicByFlint)));
    d.steps.push_back(Note("det(λE − A) = " + Text(p)));
    return p;
  }
  PolynomialMatrix m(n, std::vector<Polynomial>(n));
  // A diagonal entry is {-a, 1}, that is λ − a, and the others are the constant -a. For A = [2 1;
  // 1 2] the first row is λ − 2, −1.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) m[r][c] = r == c ? Polynomial{-a[r][c], 1} : Polynomial{-a[r][c]};
  for (int r = 0; r < n; ++r) {
    std::string row;
    for (int c = 0; c < n; ++c) row += (c == 0 ? "" : "   ") + Text(m[r][c]);
    d.steps.push_back(Note((r == 0 ? "λE − A:  " : "              ") + row));
  }
  d.steps.push_back(Note(Say(said::kExpandAlongFirstRow)));
  Polynomial sum{0};
  std::string terms;
  for (int c = 0; c < n; ++c) {
    PolynomialMatrix minor;
    for (int r = 1; r < n; ++r) {
      minor.emplace_back();
      for (int k = 0; k < n; ++k)
        if (k != c) minor.back().push_back(m[r][k]);
    }
    const Polynomial value = Determinant(minor);
    const std::string name = "M1" + std::to_string(c + 1);
    d.steps.push_back(Note(name + " = " + Text(value)));
    // The sum is built from the same minor that was just shown, so the notes and the result agree.
    // For A = [2 1; 1 2], M11 = λ − 2 and M12 = −1, giving (λ − 2)² − (−1)·(−1) = λ² − 4λ + 3.
    Add(sum, Times(m[0][c], value), c % 2 == 0 ? 1 : -1);
    terms += (c == 0 ? "" : c % 2 == 0 ? " + " : " − ") + Entry(m[0][c]) + "·" + name;
  }
  d.steps.push_back(Note("det(λE − A) = " + terms + " = " + Text(sum)));
  return sum;
}

// The factors of p over the integers, each with its roots: linear ones exactly, quadratics by
// the formula with their discriminant, higher ones as certified values.
std::vector<algebra::Eigenvalue> EigenvalueSteps(Derivation& d, const Polynomial& p) {
  fmpz_poly_t z;
  fmpz_poly_init(z);
  {
    fmpq_poly_t q;
    fmpq_poly_init(q);
    for (std::size_t k = 0; k < p.size(); ++k) {
      fmpq_t c;
      fmpq_init(c);
      fmpq_set_mpq(c, p[k].get_mpq_t());
      fmpq_poly_set_coeff_fmpq(q, static_cast<slong>(k), c);
      fmpq_clear(c);
    }
    // Taking the numerator clears the common denominator without moving the roots: λ² − 5/2·λ + 1
    // becomes 2λ² − 5λ + 2, with roots 2 and 1/2 as before.
    fmpq_poly_get_numerator(z, q);
    fmpq_poly_clear(q);
  }
  std::vector<algebra::Eigenvalue> values;
  std::string product;
  for (const algebra::RootedFactor& rooted : algebra::FactorsWithRoots(z)) {
    const Polynomial factor(rooted.coefficients.begin(), rooted.coefficients.end());
    const int multiplicity = rooted.multiplicity;
    product +=
        "(" + Text(factor) + ")" + (multiplicity > 1 ? "^" + std::to_string(multiplicity) : "");
    // Roots are collected before the branches below, because the linear case leaves the iteration
    // early.
    values.insert(values.end(), rooted.roots.begin(), rooted.roots.end());
    // The size is the degree plus one: 2 is a linear factor, 3 a quadratic.
    if (factor.size() == 2) {
      d.steps.push_back(Note(Say(said::kLinearFactorRoot,
                                 {Text(factor), ExactText(rooted.roots[0].exact), multiplicity})));
      continue;
    }
    std::string roots;
    for (const algebra::Eigenvalue& root : rooted.roots)
      roots += (roots.empty() ? "" : ", ") + algebra::EigenvalueText(root);
    if (factor.size() == 3) {
      // a λ² + b λ + c: λ = (−b ± √D) / 2a, D = b² − 4ac.
      const mpq_class disc = factor[1] * factor[1] - 4 * factor[2] * factor[0];
      const mpq_class twice = 2 * factor[2];
      // The radicand is printed unsimplified, and a negative discriminant moves its sign into i.
      // For λ² − 2λ + 5, D = 4 − 20 = −16 and the text shows i√16 over 2.
      const std::string root =
          disc > 0 ? "√" + ExactText(disc) : "i√" + ExactText(mpq_class(-disc));
      d.steps.push_back(Note(
          Say(said::kQuadraticFactorRoots,
              {Text(factor), ExactText(disc),
               "(" + ExactText(mpq_class(-factor[1])) + " ± " + root + ") / " + ExactText(twice),
               roots})));
    } else {
      d.steps.push_back(Note(Say(said::kHigherFactorRoots,
                                 {Text(factor), static_cast<slong>(factor.size()) - 1, roots})));
    }
  }
  fmpz_poly_clear(z);
  d.steps.push_back(Note(Say(said::kFactored, {product})));
  // Sorting comes after the notes are written, so the notes follow the order of the factors while
  // the caller gets the sorted values.
  algebra::SortEigenvalues(values);
  return values;
}

// Gauss-Jordan in place, pivots sought in the first pivot_cols columns: the reduced form and
// its pivot columns.
std::vector<int> Reduce(Matrix& m, int pivot_cols) {
  const int rows = static_cast<int>(m.size());
  std::vector<int> pivots;
  for (int c = 0, r = 0; c < pivot_cols && r < rows; ++c) {
    int p = r;
    while (p < rows && m[p][c] == 0) ++p;
    // No pivot in this column: r stays, so the same row is tried against the next column, and the
    // column is left out of the result.
    if (p == rows) continue;
    std::swap(m[p], m[r]);
    // Copied, not referenced: dividing the row turns m[r][c] itself into 1, and the entries after
    // it would then be divided by 1.
    const mpq_class pivot = m[r][c];
    for (mpq_class& x : m[r]) x /= pivot;
    for (int i = 0; i < rows; ++i)
      if (i != r && m[i][c] != 0) {
        // A copy for the same reason: the loop sets m[i][c] to zero on its way through the row.
        const mpq_class f = m[i][c];
        for (std::size_t k = 0; k < m[i].size(); ++k) m[i][k] -= f * m[r][k];
      }
    pivots.push_back(c);
    ++r;
  }
  return pivots;
}

// A basis of the null space of m: one vector per free unknown, that unknown 1, the other free
// ones 0, read from the reduced form.
Matrix NullBasis(Matrix m) {
  const int cols = m.empty() ? 0 : static_cast<int>(m[0].size());
  // Reduce works in place, which is why m is taken by value. Row i of the result holds the pivot
  // of column pivots[i].
  const std::vector<int> pivots = Reduce(m, cols);
  std::vector<bool> is_pivot(cols, false);
  for (const int c : pivots) is_pivot[c] = true;
  Matrix basis;
  for (int f = 0; f < cols; ++f) {
    if (is_pivot[f]) continue;
    std::vector<mpq_class> v(cols);
    v[f] = 1;
    // Row i reads x_pivot + m[i][f]·x_f = 0 once the other free unknowns are 0. For [1 2; 2 4],
    // reduced to [1 2; 0 0], column 1 is free and the vector is (-2, 1).
    for (std::size_t i = 0; i < pivots.size(); ++i) v[pivots[i]] = -m[i][f];
    basis.push_back(std::move(v));
  }
  return basis;
}

}  // namespace

Derivation TraceSteps(const Matrix& a) {
  Derivation d;
  d.title = Say(said::kTraceTitle);
  d.steps.push_back(Shown(a, "A ="));
  mpq_class sum = 0;
  std::string terms;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i][i];
    // Factor puts negative entries in parentheses, so a diagonal of 2 and -3 reads as 2 plus a
    // parenthesized number, not as two signs in a row.
    terms += (i == 0 ? "" : " + ") + Factor(a[i][i]);
  }
  d.steps.push_back(Note("tr A = " + terms + " = " + ExactText(sum)));
  return d;
}

Derivation CharacteristicDerivation(const Matrix& a) {
  Derivation d;
  d.title = Say(said::kCharacteristicTitle);
  CharacteristicSteps(d, a);
  return d;
}

Derivation EigenvalueDerivation(const Matrix& a) {
  Derivation d;
  d.title = Say(said::kEigenvaluesTitle);
  const Polynomial p = CharacteristicSteps(d, a);
  d.steps.push_back(Note(Say(said::kRootsOfCharacteristic)));
  // Only the steps are wanted here; the returned eigenvalues matter to EigenvectorDerivation.
  EigenvalueSteps(d, p);
  return d;
}

Derivation EigenvectorDerivation(const Matrix& a) {
  Derivation d;
  d.title = Say(said::kEigenvectorsTitle);
  const Polynomial p = CharacteristicSteps(d, a);
  const std::vector<algebra::Eigenvalue> values = EigenvalueSteps(d, p);
  const int n = static_cast<int>(a.size());
  // P's columns and D's diagonal, while every eigenvalue is rational and has its full basis.
  Matrix columns;
  std::vector<mpq_class> diagonal;
  bool diagonalizable = true;
  for (const algebra::Eigenvalue& value : values) {
    // A single such eigenvalue rules out P and D, yet the loop goes on so that the rational
    // eigenvalues still get their eigenspaces. Complex ones add no note.
    if (value.im != 0 || !value.rational) {
      diagonalizable = false;
      if (value.im == 0)
        d.steps.push_back(
            Note(Say(said::kIrrationalEigenvector, {algebra::EigenvalueText(value)})));
      continue;
    }
    Matrix shifted = a;
    for (int i = 0; i < n; ++i) shifted[i][i] -= value.exact;
    d.steps.push_back(Note(Say(said::kEigenspaceOf, {algebra::EigenvalueText(value)})));
    const Derivation reduction = RowReduction(shifted, Purpose::kNullSpace);
    d.steps.insert(d.steps.end(), reduction.steps.begin(), reduction.steps.end());
    // RowReduction yields steps to display, not vectors, so the basis is computed separately from
    // the same shifted matrix.
    const Matrix basis = NullBasis(shifted);
    // Fewer independent vectors than the multiplicity means no full basis. For [1 1; 0 1], λ = 1
    // has multiplicity 2 but A − E = [0 1; 0 0] gives only (1, 0), so the derivation ends without
    // P and D.
    if (static_cast<int>(basis.size()) < value.multiplicity) diagonalizable = false;
    for (const auto& v : basis) {
      columns.push_back(v);
      diagonal.push_back(value.exact);
    }
  }
  if (!diagonalizable || static_cast<int>(columns.size()) != n) return d;
  // ap copies pm while it is still all zeros, which the accumulation of A·P below relies on; it
  // must not be moved after pm is filled.
  Matrix pm(n, std::vector<mpq_class>(n)), dm(n, std::vector<mpq_class>(n)), ap = pm;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // columns holds one eigenvector per row, so the indices are swapped to stand them up as
      // columns. diagonal was filled in step with it, which keeps column c of P paired with entry
      // c of D.
      pm[r][c] = columns[c][r];
      if (r == c) dm[r][c] = diagonal[c];
    }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      for (int k = 0; k < n; ++k) ap[r][c] += a[r][k] * pm[k][c];
  d.steps.push_back(Shown(pm, "P ="));
  d.steps.push_back(Shown(dm, "D ="));
  d.steps.push_back(Shown(ap, Say(said::kDiagonalizationCheck)));
  return d;
}

Derivation PowerDerivation(const Matrix& a, long k) {
  Derivation d;
  d.title = Say(said::kPowerTitle, {k});
  d.steps.push_back(Shown(a, "A ="));
  const int n = static_cast<int>(a.size());
  Matrix identity(n, std::vector<mpq_class>(n));
  for (int i = 0; i < n; ++i) identity[i][i] = 1;
  // Handled before any inversion, so a singular matrix also gets the identity for k = 0.
  if (k == 0) {
    d.steps.push_back(Shown(identity, Say(said::kPowerZero)));
    return d;
  }
  auto product = [n](const Matrix& x, const Matrix& y) {
    Matrix out(n, std::vector<mpq_class>(n));
    for (int i = 0; i < n; ++i)
      for (int l = 0; l < n; ++l)
        if (x[i][l] != 0)
          for (int j = 0; j < n; ++j) out[i][j] += x[i][l] * y[l][j];
    return out;
  };
  Matrix base = a;
  std::string name = "A";
  if (k < 0) {
    // The inverse by Gauss-Jordan on [A | E].
    Matrix m = a;
    for (int i = 0; i < n; ++i) m[i].insert(m[i].end(), identity[i].begin(), identity[i].end());
    // Pivots are sought in A's half only. With the columns of E allowed, [A | E] would always
    // reach n pivots and a singular A would go unnoticed.
    if (static_cast<int>(Reduce(m, n).size()) < n) {
      d.steps.push_back(Note(Say(said::kSingularNoNegativePower)));
      return d;
    }
    // With n pivots the left half has become E, so the right half is the inverse; from here on
    // base stands for it and the loop works with a positive exponent.
    for (int i = 0; i < n; ++i) base[i].assign(m[i].begin() + n, m[i].end());
    d.steps.push_back(Note(Say(said::kPowerOfInverse, {k, -k})));
    d.steps.push_back(Shown(base, "A⁻¹ ="));
    name = "(A⁻¹)";
  }
  unsigned long left = static_cast<unsigned long>(k < 0 ? -k : k);
  Matrix power = identity;
  std::string factors;
  bool first = true;
  // At each pass base is the starting matrix to the power bit, and left holds the bits of the
  // exponent not yet used. For k = 13, binary 1101, the squares shown are A^2, A^4 and A^8, and
  // the factors are A^1 · A^4 · A^8.
  for (unsigned long bit = 1; left > 0; bit <<= 1, left >>= 1) {
    const std::string base_name = name + "^" + std::to_string(bit);
    if (left & 1) {
      // The first factor is taken as it is, saving a product with the identity. This has to
      // precede the squaring below, which replaces base with the next power.
      power = first ? base : product(power, base);
      factors += (first ? "" : " · ") + base_name;
      first = false;
    }
    // Squares only while higher bits remain, so no power beyond the last one needed is computed or
    // shown; k = 1 shows none.
    if (left > 1) {
      base = product(base, base);
      d.steps.push_back(Shown(base, name + "^" + std::to_string(bit * 2) + " = " + base_name +
                                        " · " + base_name + " ="));
    }
  }
  d.steps.push_back(Note(Say(said::kPowerBySquares, {k, factors})));
  d.steps.push_back(Shown(power, "A^" + std::to_string(k) + " ="));
  return d;
}

}  // namespace linearium::derivation
