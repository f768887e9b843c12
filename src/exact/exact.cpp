#include "exact/exact.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "workspace/convert.h"
#include "workspace/decimal.h"
#include "workspace/number_syntax.h"

namespace linearium {
namespace {

// Texts with more digits and exponent than this are not turned into numbers at all: their
// values could not come back under the digit limit that cheaply.
constexpr std::size_t kMaxTextDigits = 4 * kMaxExactDigits;

bool WithinDigits(const mpz_class& z) {
  const std::size_t digits = mpz_sizeinbase(z.get_mpz_t(), 10);  // exact or one too many
  if (digits <= kMaxExactDigits) return true;
  if (digits > kMaxExactDigits + 1) return false;
  static const mpz_class kLimit = [] {
    mpz_class limit;
    mpz_ui_pow_ui(limit.get_mpz_t(), 10, kMaxExactDigits);
    return limit;
  }();
  return mpz_cmpabs(z.get_mpz_t(), kLimit.get_mpz_t()) < 0;
}

mpz_class PowerOfTen(std::size_t exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return power;
}

using decimal::kIntegerPowersOfTen;

// The texts cells mostly hold, of at most 19 digits and a power of ten within 10^19 either
// way, in 64-bit integers: the fraction is reduced before GMP sees it, with no text copied
// and no canonicalizing. False for any other text.
bool ShortDecimal(const NumberText& parts, Exact& exact) {
  if (parts.integer_digits.size() + parts.fraction_digits.size() > 19) return false;
  std::uint64_t m = 0;
  for (const char digit : parts.integer_digits) m = m * 10 + static_cast<unsigned>(digit - '0');
  for (const char digit : parts.fraction_digits) m = m * 10 + static_cast<unsigned>(digit - '0');
  long scale = parts.exponent - static_cast<long>(parts.fraction_digits.size());
  exact.state = Exact::State::kKnown;
  if (m == 0) {
    exact.value = 0;
    return true;
  }
  while (m % 10 == 0) {
    m /= 10;
    ++scale;
  }
  if (scale > 19 || scale < -19) return false;
  std::uint64_t denominator = 1;
  if (scale >= 0) {
    if (m > UINT64_MAX / kIntegerPowersOfTen[scale]) return false;
    m *= kIntegerPowersOfTen[scale];
  } else {
    // The denominator 10^k is 2^k 5^k: what it shares with m is a power of 2 (m has no factor
    // 10 left, so then no factor 5) or a power of 5, found without a general gcd.
    denominator = kIntegerPowersOfTen[-scale];
    const int twos = std::min(std::countr_zero(m), static_cast<int>(-scale));
    m >>= twos;
    denominator >>= twos;
    for (long fives = 0; fives < -scale && m % 5 == 0; ++fives) {
      m /= 5;
      denominator /= 5;
    }
  }
  static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "GMP takes 64-bit limbs here");
  mpz_set_ui(exact.value.get_num_mpz_t(), m);
  if (parts.negative) mpz_neg(exact.value.get_num_mpz_t(), exact.value.get_num_mpz_t());
  mpz_set_ui(exact.value.get_den_mpz_t(), denominator);
  return true;
}

}  // namespace

Exact Exact::Of(mpq_class value) {
  value.canonicalize();
  if (!WithinDigits(value.get_num()) || !WithinDigits(value.get_den())) return Exact::TooLarge();
  return {State::kKnown, std::move(value)};
}

Exact ExactOfText(std::string_view text) { return ExactOfText(text, DecimalSeparator()); }

Exact ExactOfText(std::string_view text, char separator) {
  NumberText parts;
  if (!ParseNumberText(text, separator, parts)) return Exact::Unknown();
  Exact exact;
  if (ShortDecimal(parts, exact)) return exact;
  std::string digits;
  digits.reserve(parts.integer_digits.size() + parts.fraction_digits.size());
  digits.append(parts.integer_digits).append(parts.fraction_digits);
  long scale = parts.exponent - static_cast<long>(parts.fraction_digits.size());
  // Zeros at either end add nothing but work.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {Exact::State::kKnown, 0};
  const std::size_t last = digits.find_last_not_of('0');
  scale += static_cast<long>(digits.size() - 1 - last);
  const std::size_t significant = last + 1 - first;
  // A text of a few digits below 10^4900 is surely a number; for any other, StrToFloat
  // decides (it refuses values out of range, and mantissas of more digits than it reads).
  Extended unused;
  if ((significant > 19 || static_cast<long>(significant) + scale > 4900) &&
      !TryStrToFloat(text, separator, unused))
    return Exact::Unknown();
  const std::size_t magnitude = static_cast<std::size_t>(scale < 0 ? -scale : scale);
  if (significant + magnitude > kMaxTextDigits) return Exact::TooLarge();

  mpq_class value;
  mpz_class& numerator = value.get_num();
  if (significant <= 19) {
    std::uint64_t m = 0;
    for (std::size_t i = first; i <= last; ++i) m = m * 10 + static_cast<unsigned>(digits[i] - '0');
    mpz_import(numerator.get_mpz_t(), 1, 1, sizeof m, 0, 0, &m);
  } else if (numerator.set_str(digits.substr(first, significant), 10) != 0) {
    return Exact::Unknown();
  }
  if (parts.negative) mpz_neg(numerator.get_mpz_t(), numerator.get_mpz_t());
  if (scale > 0)
    numerator *= PowerOfTen(magnitude);
  else if (scale < 0)
    value.get_den() = PowerOfTen(magnitude);
  return Exact::Of(std::move(value));
}

bool NearestExtended(const mpq_class& value, Extended& out) {
  // A numerator and a denominator of at most 64 bits are exact as 80-bit values, and one
  // division rounds their quotient correctly.
  if (mpz_sizeinbase(value.get_num_mpz_t(), 2) <= 64 &&
      mpz_sizeinbase(value.get_den_mpz_t(), 2) <= 64) {
    const auto magnitude = static_cast<Extended>(mpz_getlimbn(value.get_num_mpz_t(), 0)) /
                           static_cast<Extended>(mpz_getlimbn(value.get_den_mpz_t(), 0));
    out = mpz_sgn(value.get_num_mpz_t()) < 0 ? -magnitude : magnitude;
    return true;
  }
  // Otherwise through MPFR at the 80-bit format's 64-bit significand, with one number per
  // thread made once.
  thread_local struct Rounding {
    Rounding() { mpfr_init2(r, 64); }
    ~Rounding() { mpfr_clear(r); }
    mpfr_t r;
  } rounding;
  mpfr_set_q(rounding.r, value.get_mpq_t(), MPFR_RNDN);
  out = mpfr_get_ld(rounding.r, MPFR_RNDN);
  return std::isfinite(out);
}

std::string ExactText(const mpq_class& value) { return value.get_str(10); }

ExactRows WithoutRowAndColumn(const ExactRows& a, int row, int col) {
  ExactRows kept;
  for (int r = 0; r < static_cast<int>(a.size()); ++r) {
    if (r == row) continue;
    std::vector<mpq_class> line;
    for (int c = 0; c < static_cast<int>(a[r].size()); ++c)
      if (c != col) line.push_back(a[r][c]);
    kept.push_back(std::move(line));
  }
  return kept;
}

mpq_class ExpandedDeterminant(const ExactRows& a) {
  const int n = static_cast<int>(a.size());
  if (n == 1) return a[0][0];
  mpq_class sum = 0;
  for (int c = 0; c < n; ++c) {
    const mpq_class term = a[0][c] * ExpandedDeterminant(WithoutRowAndColumn(a, 0, c));
    if (c % 2 == 0)
      sum += term;
    else
      sum -= term;
  }
  return sum;
}

Exact::State Combined(Exact::State a, Exact::State b) {
  if (a == Exact::State::kTooLarge || b == Exact::State::kTooLarge) return Exact::State::kTooLarge;
  if (a == Exact::State::kUnknown || b == Exact::State::kUnknown) return Exact::State::kUnknown;
  return Exact::State::kKnown;
}

}  // namespace linearium
