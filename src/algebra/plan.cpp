#include <flint/fmpz_vec.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "algebra/operations.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "workspace/cell_grid.h"
#include "workspace/number_syntax.h"

namespace linearium::algebra {
namespace {

// Seconds per (pivot rows squared x columns x result digit) of FLINT's work, measured on the
// development machine with 15-digit texts: its determinant (and the rank, alike) is far
// cheaper than the inverse, the reduced form and the solution of a system, which carry every
// entry along.
constexpr double kDeterminantCost = 2e-11;
constexpr double kReducingCost = 1e-9;
// The inverse lifts one adjugate from images modulo primes over one denominator, and reduces
// each entry by one gcd: 100 x 100 15-digit texts in 0.49 s on two cores.
constexpr double kInverseCost = 3e-10;
constexpr double kCharacteristicCost = 4e-12;
constexpr double kMostSeconds = 3.0;
constexpr double kMostResultBytes = 64.0 * (1 << 20);
constexpr double kDigitsPerBit = 0.30103;

double Bits(const fmpz_t z) { return static_cast<double>(fmpz_bits(z)); }

// Of a number text ("-12.5E-3"), the digits of its mantissa and the power of ten they are
// scaled by (3 and -4 here); false for any other text.
bool DecimalSize(std::string_view text, char separator, double& digits, double& scale) {
  NumberText parts;
  if (!ParseNumberText(text, separator, parts)) return false;
  std::string_view whole = parts.integer_digits;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  digits = static_cast<double>(whole.size() + parts.fraction_digits.size());
  scale = parts.exponent - static_cast<double>(parts.fraction_digits.size());
  return true;
}

// The plan from each row's bits and its denominator's: whether the work fits, and its seconds.
bool Planned(int m, int n, AlgebraCommand command, bool digit_limit, std::vector<double> row_bits,
             std::vector<double> den_bits, double* seconds = nullptr, long exponent = 2) {
  const int pivots = std::min(m, n);
  for (double& bits : row_bits) bits += 0.5 * std::log2(std::max(n, 1));
  std::sort(row_bits.begin(), row_bits.end(), std::greater<>());
  std::sort(den_bits.begin(), den_bits.end(), std::greater<>());
  double numerator = 0, denominator = 0;
  for (int i = 0; i < pivots; ++i) {
    numerator += row_bits[i];
    denominator += den_bits[i];
  }
  // The digits of what the command writes. The determinant is one quotient of those bounds,
  // the reduced form's and a solution's entries quotients of minors. An entry of the inverse
  // of D^-1 Z is a cofactor of Z times a row's denominator over det Z: a row's denominator
  // more than the determinant's.
  double bits = std::max(numerator, denominator);
  if (command == AlgebraCommand::kInverse && !den_bits.empty()) bits += den_bits.front();
  const double digits = bits * kDigitsPerBit + 1;
  const bool reducing = command != AlgebraCommand::kRank &&
                        command != AlgebraCommand::kDeterminant &&
                        command != AlgebraCommand::kTrace;
  double work = static_cast<double>(pivots) * pivots * std::max(m, n) * digits *
                (command == AlgebraCommand::kInverse ? kInverseCost
                 : reducing                          ? kReducingCost
                                                     : kDeterminantCost);
  // The characteristic polynomial: n determinants' worth of work, its coefficients up to the
  // determinant's size; the eigenvalues then factor it and isolate its roots besides.
  // (FLINT's fmpq_mat_charpoly of 100 x 100 15-digit texts, 1600-digit coefficients: 0.3 s.)
  if (command == AlgebraCommand::kCharacteristic || command == AlgebraCommand::kEigenvalues ||
      command == AlgebraCommand::kEigenvectors)
    work = static_cast<double>(n) * n * n * n * digits * kCharacteristicCost *
           (command == AlgebraCommand::kCharacteristic ? 1 : 4);
  if (command == AlgebraCommand::kTrace) work = 0;
  if (command == AlgebraCommand::kPower) {
    // A^k's entries: k times an entry's bits and log2 n (its inverse's for k < 0), from about
    // 2 log2 k products of n^3 products each.
    const double k = std::fabs(static_cast<double>(exponent));
    const double entry_bits = (exponent < 0       ? bits
                               : row_bits.empty() ? 0
                                                  : row_bits.front()) +
                              std::log2(std::max(n, 2));
    const double power_digits = std::max(1.0, k) * entry_bits * kDigitsPerBit + 1;
    work = static_cast<double>(n) * n * n * 2 * std::log2(k + 2) * power_digits * kDeterminantCost;
    if (seconds != nullptr) *seconds = work;
    if (digit_limit && power_digits > kMaxExactDigits) return false;
    if (static_cast<double>(m) * n * 2 * power_digits > kMostResultBytes) return false;
    return work <= kMostSeconds;
  }
  if (seconds != nullptr) *seconds = work;
  if (digit_limit && command != AlgebraCommand::kRank && digits > kMaxExactDigits) return false;
  const double entries = reducing ? static_cast<double>(m) * n : 1;
  if (entries * 2 * digits > kMostResultBytes) return false;
  return work <= kMostSeconds;
}

// The plan of an input's command from its exact values' sizes.
bool PlannedFor(const AlgebraInput& input, AlgebraCommand command, bool digit_limit,
                double* seconds) {
  const int m = input.rows, n = input.cols;
  // Before the values are read: as if every entry had one digit.
  std::vector<double> row_bits(m, 3.33), den_bits(m, 0);
  if (input.exact) {
    // Each row is integers over one denominator: the determinant of any square part is then
    // at most the product of the rows' lengths (Hadamard's bound) over the product of those
    // denominators.
    const IntegerRows& exact = *input.exact;
    for (int r = 0; r < m; ++r) {
      // Negative when an entry is: only its size counts here.
      const slong bits = _fmpz_vec_max_bits(fmpz_mat_entry(exact.Integers(), r, 0), n);
      row_bits[r] = static_cast<double>(bits < 0 ? -bits : bits);
      den_bits[r] = Bits(exact.Denominator(r));
    }
  }
  return Planned(m, n, command, digit_limit, std::move(row_bits), std::move(den_bits), seconds,
                 input.exponent);
}

}  // namespace

bool ExactPlanned(const AlgebraInput& input) { return ExactPlanned(input, input.command, true); }

bool ExactPlanned(const AlgebraInput& input, AlgebraCommand command, bool digit_limit) {
  return PlannedFor(input, command, digit_limit, nullptr);
}

double ExactSeconds(const AlgebraInput& input, AlgebraCommand command) {
  double seconds = 0;
  PlannedFor(input, command, false, &seconds);
  return seconds;
}

bool TextsPlanned(const CellGrid& data, int rows, int cols, char separator) {
  std::vector<double> row_bits(rows, 3.33), den_bits(rows, 0);
  std::vector<double> digits(cols), scales(cols);
  for (int r = 0; r < rows; ++r) {
    // The row over 10^-lowest scale: each entry's digits raised by its scale less the lowest.
    double lowest = 0;
    for (int c = 0; c < cols; ++c) {
      const std::string_view text = data.Cells(c, r);
      digits[c] = scales[c] = 0;
      if (text.empty()) continue;
      if (HasResultExact(data, c, r) || !DecimalSize(text, separator, digits[c], scales[c]))
        return true;  // a value the texts do not tell the size of: read it
      if (digits[c] > 0) lowest = std::min(lowest, scales[c]);
    }
    double longest = 1;
    for (int c = 0; c < cols; ++c)
      if (digits[c] > 0) longest = std::max(longest, digits[c] + scales[c] - lowest);
    row_bits[r] = longest / kDigitsPerBit;
    den_bits[r] = -lowest / kDigitsPerBit;
  }
  return Planned(rows, cols, AlgebraCommand::kRank, false, std::move(row_bits),
                 std::move(den_bits));
}

}  // namespace linearium::algebra
