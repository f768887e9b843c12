#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/extended.h"

namespace linearium {

// The decimal separator shared by StrToFloat and FloatToStr; one character, process-wide.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator of a locale's LC_NUMERIC ("" is the user's environment): its radix character
// when that is exactly one byte long, "." when it is longer or the locale cannot be read.
// The result does not depend on the process locale.
char DecimalSeparatorOfLocale(const char* locale_name);

// Cell text to number. Accepted, with separator ".":
//   "  12  " -> 12, "+.5" -> 0.5, "5." -> 5, "1E" -> 1, "1e+" -> 1, "." -> 0, "-." -> -0,
//   "1E4931" -> 1e4931, "1E-4999" -> 0 (below the subnormal range).
// Rejected with EConvertError "'<text>' is not a valid floating point value":
//   "", "   ", "-", "E5", "1 000", "1,5", "1.2.3", "- 5", "1 E5", "\t1", "INF",
//   "1E4933" (too large), "1E5000" (a digit after the exponent reached 500).
// Independent of the process locale.
Extended StrToFloat(std::string_view text);

// The same without throwing: false where StrToFloat would raise its conversion error.
bool TryStrToFloat(std::string_view text, Extended& value);
// The same with the given separator in place of the current one.
bool TryStrToFloat(std::string_view text, char separator, Extended& value);

// The texts cells mostly hold, taken apart: spaces, a sign, at most 19 significant digits
// around the separator, an exponent of at most two digits, spaces. The text's value is exactly
// (negative ? -1 : 1) x mantissa x 10^scale. ReadCommonDecimal is false for any other text,
// which may still be a number; a text it reads is one StrToFloat accepts.
struct CommonDecimal {
  std::uint64_t mantissa = 0;
  int scale = 0;
  bool negative = false;
};
bool ReadCommonDecimal(std::string_view text, char separator, CommonDecimal& out);

// The message StrToFloat raises for a text.
std::string FloatErrorMessage(std::string_view text);

// Number to text: general format, 15 significant digits, current separator.
//   0, -0 and subnormals -> "0";  1.0L/3 -> "0.333333333333333";  1e15 -> "1E15";
//   999999999999999 -> "999999999999999";  0.0001 -> "0.0001";  0.00001 -> "1E-5";
//   -0.00000000025 -> "-2.5E-10";  LDBL_MAX -> "1.18973149535723E4932".
std::string FloatToStr(Extended value);

// FloatToStr's text in a buffer of its own, for writers that copy it straight into a cell
// without a heap block in between.
struct FloatText {
  char text[32];
  unsigned char size;
  std::string_view View() const { return {text, size}; }
};
FloatText FormatFloat(Extended value);

// Editor text to integer. " 12" -> 12, "+7" -> 7, "-0" -> 0, "$10" -> 16, "0x1F" -> 31,
// "x1F" -> 31, "$FFFFFFFF" -> -1. Rejected with EConvertError
// "'<text>' is not a valid integer value": "", "12 ", "3.0", "-$10", "0x", "$100000000",
// "2147483648", "-2147483649".
std::int32_t StrToInt(std::string_view text);

}  // namespace linearium
