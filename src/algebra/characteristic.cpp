// The trace and the characteristic polynomial det(λE − A) of a square matrix: exact over FLINT,
// or in 80 bits through the matrix's Hessenberg form.
#include <flint/fmpq_poly.h>

#include <string>
#include <vector>

#include "algebra/operations.h"
#include "exact/exact.h"
#include "workspace/said.h"

namespace linearium::algebra {
namespace {

// "³", "¹²": an exponent in superscript digits.
std::string Superscript(int exponent) {
  // Each digit is a string because it takes several bytes in UTF-8. The exponent must not be
  // negative: a minus sign would index outside the table.
  static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out;
  for (const char c : std::to_string(exponent)) out += digits[c - '0'];
  return out;
}

}  // namespace

// Elimination with partial pivoting below the subdiagonal, each step a similarity, so the
// eigenvalues and the characteristic polynomial stay.
void ToHessenberg(std::vector<Extended>& a, int n, const Progress& progress) {
  auto at = [&](int r, int c) -> Extended& { return a[static_cast<std::size_t>(r) * n + c]; };
  for (int m = 1; m < n - 1; ++m) {
    // Counts up to n of 2n; FloatCharacteristic reports from n on. A cancelled run leaves here by
    // throwing Cancelled.
    progress.Step(m, 2 * n);
    int p = m;
    // Taking the largest entry keeps every factor below at most 1 in magnitude, which limits the
    // growth of rounding errors.
    for (int r = m + 1; r < n; ++r)
      if (std::fabs(at(r, m - 1)) > std::fabs(at(p, m - 1))) p = r;
    if (p != m) {
      // Columns left of m - 1 are already zero in both rows. The matching column swap on the next
      // line runs over all rows, and without it the step would not be a similarity.
      for (int c = m - 1; c < n; ++c) std::swap(at(p, c), at(m, c));
      for (int r = 0; r < n; ++r) std::swap(at(r, p), at(r, m));
    }
    const Extended pivot = at(m, m - 1);
    // The pivot is the largest candidate, so a zero here means the column is already clear below
    // the subdiagonal.
    if (pivot == 0) continue;
    for (int r = m + 1; r < n; ++r) {
      const Extended factor = at(r, m - 1) / pivot;
      if (factor == 0) continue;
      // Set outright, so that no rounding residue stays where the Hessenberg form needs a zero.
      at(r, m - 1) = 0;
      for (int c = m; c < n; ++c) at(r, c) -= factor * at(m, c);
      // The inverse of the row step, applied to the columns: row r lost factor times row m, so
      // column m gains factor times column r. Leaving it out would change the eigenvalues.
      for (int i = 0; i < n; ++i) at(i, m) += factor * at(i, r);
    }
  }
}

// Takes the coefficients as texts, highest power first: {"1", "-5", "6"} gives "λ² − 5λ + 6".
std::string PolynomialText(const std::vector<std::string>& coefficients) {
  // From λ^n down: a zero term left out, a coefficient 1 or −1 written as its sign only.
  const int n = static_cast<int>(coefficients.size()) - 1;
  std::string out;
  for (int k = 0; k <= n; ++k) {
    std::string c = coefficients[k];
    if (c == "0") continue;
    const int power = n - k;
    const bool negative = !c.empty() && c[0] == '-';
    if (negative) c.erase(0, 1);
    if (out.empty()) {
      if (negative) out += "−";
    } else {
      out += negative ? " − " : " + ";
    }
    // A constant term keeps its 1, since no λ follows to stand for it.
    if (power == 0 || c != "1") out += c;
    if (power > 0) out += "λ" + (power > 1 ? Superscript(power) : std::string());
  }
  return out.empty() ? "0" : out;
}

void ExactCharacteristic(const AlgebraInput& input, const Progress& progress, fmpq_poly_t out) {
  const QMatrix a(*input.exact);
  const int n = input.rows;
  // The work may run in a child process, so its result comes back through this matrix, which the
  // carrier can carry. Column k holds the coefficient of λ^k.
  QMatrix coefficients(1, n + 1);
  StoppableCall(
      progress, ExactSeconds(input, AlgebraCommand::kCharacteristic),
      [&] {
        fmpq_poly_t p;
        fmpq_poly_init(p);
        fmpq_mat_charpoly(p, a.get());
        for (int k = 0; k <= n; ++k)
          fmpq_poly_get_coeff_fmpq(fmpq_mat_entry(coefficients.get(), 0, k), p, k);
        fmpq_poly_clear(p);
      },
      [&](Carrier& carrier) { carrier.Carry(coefficients.get()); });
  fmpq_poly_zero(out);
  for (int k = 0; k <= n; ++k)
    fmpq_poly_set_coeff_fmpq(out, k, fmpq_mat_entry(coefficients.get(), 0, k));
}

// Returns n + 1 coefficients from λ^0 up, the last of them 1.
std::vector<Extended> FloatCharacteristic(const AlgebraInput& input, const Progress& progress) {
  const int n = input.rows;
  std::vector<Extended> h = input.values;
  // The recurrence below holds only for a Hessenberg matrix, so the copy is reduced first.
  ToHessenberg(h, n, progress);
  auto at = [&](int r, int c) { return h[static_cast<std::size_t>(r) * n + c]; };
  // p[k] is the characteristic polynomial of the leading k x k block, coefficients from λ^0
  // up: p_k = (λ − h_kk) p_(k−1) − Σ_(i<k) h_ik (h_(i+1,i) ... h_(k,k−1)) p_i.
  std::vector<std::vector<Extended>> p(n + 1);
  p[0] = {1};
  for (int k = 1; k <= n; ++k) {
    progress.Step(n + k / 2, 2 * n);
    std::vector<Extended>& q = p[k];
    q.assign(k + 1, 0);
    const int j = k - 1;  // the block's last row and column
    // Multiplies p_(k−1) by (λ − h_kk): the shift to d + 1 is the λ, the subtraction the diagonal
    // entry.
    for (int d = 0; d < k; ++d) {
      q[d + 1] += p[k - 1][d];
      q[d] -= at(j, j) * p[k - 1][d];
    }
    Extended product = 1;
    for (int i = j - 1; i >= 0; --i) {
      product *= at(i + 1, i);
      // Every further product contains this zero subdiagonal entry, so the remaining terms vanish.
      if (product == 0) break;
      const Extended factor = at(i, j) * product;
      // For rows (1, 2) and (3, 4), p_1 is {−1, 1} and the loop above makes q {4, −5, 1}; the
      // factor 2 · 3 = 6 then gives {−2, −5, 1}, that is λ² − 5λ − 2.
      for (int d = 0; d <= i; ++d) q[d] -= factor * p[i][d];
    }
  }
  return p[n];
}

AlgebraResult Characteristic(const AlgebraInput& input, bool exact, const Progress& progress) {
  const int n = input.rows;
  AlgebraResult result = Blank(1, n + 1, exact);
  std::vector<std::string> texts(n + 1);
  if (exact) {
    fmpq_poly_t p;
    fmpq_poly_init(p);
    ExactCharacteristic(input, progress, p);
    fmpq_t c;
    fmpq_init(c);
    for (int k = 0; k <= n; ++k) {
      // The polynomial is stored from λ^0 up but the row is written from λ^n down, hence n - k.
      fmpq_poly_get_coeff_fmpq(c, p, n - k);
      SetExact(result, 0, k, c);
      mpq_class value;
      fmpq_get_mpq(value.get_mpq_t(), c);
      texts[k] = ExactText(value);
    }
    fmpq_clear(c);
    fmpq_poly_clear(p);
  } else {
    const std::vector<Extended> p = FloatCharacteristic(input, progress);
    for (int k = 0; k <= n; ++k) {
      SetFloat(result, 0, k, p[n - k]);
      texts[k] = std::string(FormatFloat(p[n - k]).View());
    }
  }
  for (int k = 0; k <= n; ++k)
    result.column_labels.push_back(n - k == 0 ? "1" : "λ" + (n - k > 1 ? Superscript(n - k) : ""));
  result.status = PolynomialText(texts);
  return result;
}

AlgebraResult Trace(const AlgebraInput& input, bool exact, const Progress&) {
  AlgebraResult result = Blank(1, 1, exact);
  if (exact) {
    mpq_class sum = 0;
    const IntegerRows& rows = *input.exact;
    for (int i = 0; i < input.rows; ++i) {
      mpq_class entry;
      // Each row has its own denominator, so a diagonal entry is its integer over the denominator
      // of row i.
      fmpz_get_mpz(entry.get_num_mpz_t(), fmpz_mat_entry(rows.Integers(), i, i));
      fmpz_get_mpz(entry.get_den_mpz_t(), rows.Denominator(i));
      // Numerator and denominator were set directly, and GMP's rational arithmetic needs lowest
      // terms: 2/4 has to become 1/2 before it is added.
      entry.canonicalize();
      sum += entry;
    }
    SetExact(result, 0, 0, sum);
    result.status = Say(said::kTraceIs, {ExactText(sum)});
  } else {
    Extended sum = 0;
    for (int i = 0; i < input.rows; ++i) sum += input.At(i, i);
    SetFloat(result, 0, 0, sum);
    result.status = Say(said::kTraceIs, {std::string(FormatFloat(sum).View())});
  }
  return result;
}

}  // namespace linearium::algebra
