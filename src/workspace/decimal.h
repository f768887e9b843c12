#pragma once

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

// m x 10^exponent10 when one exact operation gives it correctly rounded (m below 2^64,
// |exponent10| at most 27, where every power of ten is exact); false otherwise.
bool ExactDecimalValue(std::uint64_t m, int exponent10, Extended& value);

}  // namespace linearium::decimal
