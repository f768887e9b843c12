#include "workspace/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace linearium::decimal {
namespace {

// GCC and Clang on x86-64 have 128-bit integers; the extension keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 u128;

struct PowerTable {
  u128 of5[kMaxExactPower + 1];
  u128 of10[22];
  constexpr PowerTable() : of5(), of10() {
    of5[0] = of10[0] = 1;
    for (int k = 1; k <= kMaxExactPower; ++k) of5[k] = of5[k - 1] * 5;
    for (int k = 1; k < 22; ++k) of10[k] = of10[k - 1] * 10;
  }
};
constexpr PowerTable kPowers;

constexpr std::uint64_t kLow18 = 100000000000000000ull;    // 10^17
constexpr std::uint64_t kHigh18 = 1000000000000000000ull;  // 10^18

// Rounds numerator / denominator to the nearest integer, ties to even.
u128 RoundedQuotient(u128 numerator, u128 denominator) {
  u128 quotient = numerator / denominator;
  const u128 remainder = numerator % denominator;
  const u128 twice = remainder * 2;  // remainder < denominator < 2^127: no overflow
  if (twice > denominator || (twice == denominator && (quotient & 1))) ++quotient;
  return quotient;
}

// Rounds value / 2^shift to the nearest integer, ties to even; 0 < shift < 128.
u128 RoundedShift(u128 value, int shift) {
  u128 quotient = value >> shift;
  const u128 remainder = value & ((static_cast<u128>(1) << shift) - 1);
  const u128 half = static_cast<u128>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
  return quotient;
}

// round(value x 10^k) exactly, where value = significand x 2^binary; false when the integers
// would not fit in 128 bits.
bool ScaledRounded(std::uint64_t significand, int binary, int k, u128& result) {
  if (k >= 0) {
    if (k > kMaxExactPower) return false;
    const u128 product = static_cast<u128>(significand) * kPowers.of5[k];  // below 2^127
    const int shift = binary + k;
    if (shift >= 0) {
      // The significand alone has 64 bits, more than 18 digits: the exponent guess was low.
      result = ~static_cast<u128>(0);
      return true;
    }
    if (-shift >= 127) return false;
    result = RoundedShift(product, -shift);
    return true;
  }
  if (-k > 21 || binary > 63) return false;
  u128 numerator = significand;
  u128 denominator = kPowers.of10[-k];  // below 2^70
  if (binary >= 0)
    numerator <<= binary;
  else if (-binary > 57)
    return false;
  else
    denominator <<= -binary;
  result = RoundedQuotient(numerator, denominator);
  return true;
}

// The nine decimal digits of a value below 10^9, two at a time from a table.
void WriteNineDigits(std::uint32_t value, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (int i = 7; i >= 1; i -= 2) {
    const std::uint32_t pair = value % 100;
    value /= 100;
    out[i] = kPairs[2 * pair];
    out[i + 1] = kPairs[2 * pair + 1];
  }
  out[0] = static_cast<char>('0' + value);
}

}  // namespace

Digits18 ToDigits18ByLibrary(Extended positive) {
  // The radix character of the process locale may stand after the first digit; only the
  // digits and the exponent are read.
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17Le", positive);
  Digits18 out{};
  int count = 0;
  const char* p = printed;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < 18) out.digits[count++] = *p;
  out.exponent = std::atoi(p + 1);
  return out;
}

Digits18 ToDigits18(Extended positive) {
  // The 80-bit layout: the 64-bit significand with its explicit integer bit, then the sign
  // and the 15-bit biased exponent. value = significand x 2^(exponent - 16383 - 63).
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, &positive, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&positive) + 8, sizeof sign_exponent);
  const int binary = (sign_exponent & 0x7FFF) - 16383 - 63;
  const int binary_exponent = binary + 64;  // value in [2^(binary_exponent - 1), 2^binary_exponent)
  // floor((binary_exponent - 1) x log10(2)) within one (78913 / 2^18 ~ log10(2)); the loop
  // below mends a guess that is one off.
  int exponent = ((binary_exponent - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    u128 scaled;
    if (!ScaledRounded(significand, binary, 17 - exponent, scaled)) break;
    if (scaled > kHigh18 || scaled < kLow18) {  // the exponent guess was one off
      exponent += scaled > kHigh18 ? 1 : -1;
      continue;
    }
    if (scaled == kHigh18) {  // the rounding carried into a 19th digit
      scaled = kLow18;
      exponent += 1;
    }
    Digits18 out{};
    const auto n = static_cast<std::uint64_t>(scaled);
    WriteNineDigits(static_cast<std::uint32_t>(n / 1000000000), out.digits);
    WriteNineDigits(static_cast<std::uint32_t>(n % 1000000000), out.digits + 9);
    out.exponent = exponent;
    return out;
  }
  return ToDigits18ByLibrary(positive);
}

}  // namespace linearium::decimal
