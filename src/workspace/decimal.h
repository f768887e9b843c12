#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "workspace/extended.h"

// Exact decimal digits of extended values and exact values of short decimals: the fast paths
// under StrToFloat and FloatToStr, each with the C library as its general case.
namespace linearium::decimal {

// The 18 significant digits of a positive normal value, correctly rounded with ties to even,
// and the decimal exponent of the first: value ~ d1.d2...d18 x 10^exponent.
struct Digits18 {
  char digits[18];
  int exponent;
};

// Exact integer arithmetic for values from about 1E-10 to 1E38, the C library elsewhere.
Digits18 ToDigits18(Extended positive);
// Always through snprintf("%.17Le"), for any process locale.
Digits18 ToDigits18ByLibrary(Extended positive);

// 10^0 .. 10^19, every power of ten a 64-bit integer holds.
inline constexpr auto kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

inline constexpr int kMaxExactPower = 27;  // 10^27 = 2^27 x 5^27, 5^27 < 2^64: exact

inline constexpr Extended kPowersOfTen[kMaxExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// m x 10^exponent10 when one exact operation gives it correctly rounded (m below 2^64,
// |exponent10| at most 27, where every power of ten is exact); false otherwise. Inline: it
// is the last step of the common conversion.
inline bool ExactDecimalValue(std::uint64_t m, int exponent10, Extended& value) {
  if (exponent10 > kMaxExactPower || exponent10 < -kMaxExactPower) return false;
  // Below 2^63 the signed conversion is one instruction; both are exact below 2^64.
  const Extended mantissa = (m >> 63) == 0 ? static_cast<Extended>(static_cast<std::int64_t>(m))
                                           : static_cast<Extended>(m);
  value =
      exponent10 >= 0 ? mantissa * kPowersOfTen[exponent10] : mantissa / kPowersOfTen[-exponent10];
  return true;
}

}  // namespace linearium::decimal
