#include "workspace/convert.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "workspace/decimal.h"
#include "workspace/errors.h"
#include "workspace/number_syntax.h"

namespace linearium {
namespace {

char g_separator = '.';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

locale_t CLocale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c_locale;
}

// The decimal digits of the largest finite value, an integer of 4933 digits.
const std::string& LargestValueDigits() {
  static const std::string digits = [] {
    char buffer[5000];
    const locale_t previous = uselocale(CLocale());
    std::snprintf(buffer, sizeof buffer, "%.0Lf", LDBL_MAX);
    uselocale(previous);
    return std::string(buffer);
  }();
  return digits;
}

// True when the mantissa's digits, read as one whole number, exceed the largest finite value.
bool MantissaTooLarge(const NumberText& number) {
  const std::string& largest = LargestValueDigits();
  std::size_t total = number.integer_digits.size() + number.fraction_digits.size();
  if (total < largest.size()) return false;
  std::string digits;
  digits.reserve(total);
  digits.append(number.integer_digits).append(number.fraction_digits);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return false;
  const std::size_t significant = digits.size() - first;
  if (significant != largest.size()) return significant > largest.size();
  return digits.compare(first, significant, largest) > 0;
}

// True when a normalised text whose nearest value is the largest finite one lies above it.
bool AboveLargestValue(const char* normalised) {
  // Rounding to nearest brings magnitudes a little above the largest value down to it;
  // rounding upward sends exactly those to infinity.
  const int previous = std::fegetround();
  std::fesetround(FE_UPWARD);
  const bool above = std::isinf(strtold_l(normalised, nullptr, CLocale()));
  std::fesetround(previous);
  return above;
}

// The value of a number of at most 19 significant digits and a small decimal exponent, by one
// exact operation; false for any other number.
bool ShortDecimalValue(const NumberText& number, Extended& value) {
  const std::string_view whole = number.integer_digits, fraction = number.fraction_digits;
  const std::size_t length = whole.size() + fraction.size();
  auto digit = [&](std::size_t i) {
    return i < whole.size() ? whole[i] : fraction[i - whole.size()];
  };
  std::size_t first = 0, end = length;
  while (first < end && digit(first) == '0') ++first;
  while (end > first && digit(end - 1) == '0') --end;
  if (end - first > 19) return false;
  std::uint64_t m = 0;
  for (std::size_t i = first; i < end; ++i) m = m * 10 + static_cast<std::uint64_t>(digit(i) - '0');
  // The last significant digit stands at 10^(whole.size() - end) before the exponent.
  const long exponent10 =
      static_cast<long>(number.exponent) + static_cast<long>(whole.size()) - static_cast<long>(end);
  if (m == 0) {  // zeros only, or the lone separator
    value = number.negative ? -0.0L : 0.0L;
    return true;
  }
  if (exponent10 < -100000 || exponent10 > 100000) return false;
  Extended magnitude;
  if (!decimal::ExactDecimalValue(m, static_cast<int>(exponent10), magnitude)) return false;
  value = number.negative ? -magnitude : magnitude;
  return true;
}

// The eight bytes from p, the first in the lowest byte; bytes at or past end read as zero.
// The text must hold at least eight bytes from begin.
std::uint64_t EightBytes(const char* p, const char* end) {
  std::uint64_t v;
  if (end - p >= 8) {
    std::memcpy(&v, p, 8);
    return v;
  }
  // Near the end: the eight bytes that end the text (it holds eight), moved down to start
  // at p.
  std::memcpy(&v, end - 8, 8);
  return v >> (8 * (8 - (end - p)));
}

// How many of the eight bytes (first in the lowest byte) are digits before the first that is
// not; a digit byte lies between '0' and '9', and bytes below the first non-digit never borrow.
int LeadingDigits(std::uint64_t v) {
  const std::uint64_t not_digit =
      ((v + 0x4646464646464646ull) | (v - 0x3030303030303030ull)) & 0x8080808080808080ull;
  return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The number spelt by the first k digits of v (1 <= k <= 8), the first most significant.
std::uint64_t DigitsValue(std::uint64_t v, int k) {
  // The k digits moved to the top, '0's before them: eight digits with the same value.
  if (k < 8) v = (v << (8 * (8 - k))) | (0x3030303030303030ull >> (8 * k));
  v -= 0x3030303030303030ull;
  v = (v * 10) + (v >> 8);  // pairs of digits in every other byte
  constexpr std::uint64_t kMask = 0x000000FF000000FFull;
  constexpr std::uint64_t kMul1 = 0x000F424000000064ull;  // 100 + (1000000 << 32)
  constexpr std::uint64_t kMul2 = 0x0000271000000001ull;  // 1 + (10000 << 32)
  return (((v & kMask) * kMul1) + (((v >> 16) & kMask) * kMul2)) >> 32;
}

// A run of digits being read into a mantissa of at most 19 significant digits.
struct Mantissa {
  std::uint64_t m = 0;
  int significant = 0;  // digits taken into m, from the first nonzero one
};

// Takes the run of digits at p into the mantissa, up to eight at a time when the text holds
// eight bytes or more; returns the end of the run, or nullptr past 19 significant digits.
[[gnu::always_inline]] inline const char* TakeDigits(const char* p, const char* begin,
                                                     const char* end, Mantissa& out) {
  if (out.significant == 0)
    while (p < end && *p == '0') ++p;
  if (end - begin >= 8) {
    for (int k = 8; k == 8 && p < end;) {
      const std::uint64_t v = EightBytes(p, end);
      k = LeadingDigits(v);
      if (k == 0) break;
      if (out.significant + k > 19) return nullptr;
      out.m = out.m * decimal::kIntegerPowersOfTen[k] + DigitsValue(v, k);
      out.significant += k;
      p += k;
    }
    return p;
  }
  for (; p < end && IsDigit(*p); ++p) {
    if (out.significant == 19) return nullptr;
    out.m = out.m * 10 + static_cast<std::uint64_t>(*p - '0');
    ++out.significant;
  }
  return p;
}

// The texts cells usually hold, read in one pass: spaces, a sign, at most 19 significant
// digits around the separator, an exponent of at most two digits, spaces. False means "not
// decided here": the text may be valid or not, and the general path tells which.
[[gnu::always_inline]] inline bool ReadCommon(std::string_view text, char separator,
                                              CommonDecimal& out) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  Mantissa mantissa;
  const char* const integer = p;
  p = TakeDigits(p, begin, end, mantissa);
  if (p == nullptr) return false;
  bool digits = p != integer;
  int scale = 0;  // the power of ten of the mantissa's last digit, before the exponent
  bool separated = false;
  if (p < end && *p == separator) {
    separated = true;
    const char* const fraction = ++p;
    p = TakeDigits(p, begin, end, mantissa);
    if (p == nullptr) return false;
    scale = -static_cast<int>(p - fraction);
    digits = digits || p != fraction;
  }
  if (!digits && !separated) return false;
  int exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    bool exponent_negative = false;
    if (++p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    for (int count = 0; p < end && IsDigit(*p); ++p, ++count) {
      if (count == 2) return false;  // longer exponents have limits the general path keeps
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  while (p < end && *p == ' ') ++p;
  if (p != end) return false;
  out = {mantissa.m, scale + exponent, negative};
  return true;
}

// A common text's value when one exact operation gives it.
[[gnu::always_inline]] inline bool ValueOfCommon(const CommonDecimal& parts, Extended& value) {
  if (parts.mantissa == 0) {
    value = parts.negative ? -0.0L : 0.0L;
    return true;
  }
  Extended magnitude;
  if (!decimal::ExactDecimalValue(parts.mantissa, parts.scale, magnitude)) return false;
  value = parts.negative ? -magnitude : magnitude;
  return true;
}

bool CommonDecimalValue(std::string_view text, char separator, Extended& value) {
  CommonDecimal parts;
  return ReadCommon(text, separator, parts) && ValueOfCommon(parts, value);
}

// The value of a checked number text; false when its magnitude exceeds the largest finite value.
bool NumberValue(const NumberText& number, Extended& value) {
  if (MantissaTooLarge(number)) return false;
  if (ShortDecimalValue(number, value)) return true;
  // strtold (correctly rounded in glibc) reads a normalised ASCII copy in the C locale.
  char small[128];
  std::string large;
  const std::size_t length = number.integer_digits.size() + number.fraction_digits.size() + 16;
  char* buffer = small;
  if (length > sizeof small) {
    large.resize(length);
    buffer = large.data();
  }
  char* p = std::copy(number.integer_digits.begin(), number.integer_digits.end(), buffer);
  *p++ = '.';
  p = std::copy(number.fraction_digits.begin(), number.fraction_digits.end(), p);
  std::snprintf(p, 16, "e%d", number.exponent);

  const Extended magnitude = strtold_l(buffer, nullptr, CLocale());
  if (std::isinf(magnitude)) return false;
  if (magnitude == LDBL_MAX && AboveLargestValue(buffer)) return false;
  value = number.negative ? -magnitude : magnitude;
  return true;
}

// The text of a value that has no digits to show: "NAN", "INF", "-INF", and "0" for zeros of
// either sign and for subnormals. nullptr for every other value.
const char* SpecialValueText(Extended value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) return "0";
  return nullptr;
}

// A positive value's 15 significant digits, correctly rounded, trailing zeros dropped:
// value ~ 0.d1..dn x 10^exponent. 1.0L/3 -> "333333333333333", 0; 999999999999999.5 -> "1", 16.
struct Significand {
  char digits[18];
  int n;
  int exponent;
};

Significand Significand15(Extended positive) {
  const decimal::Digits18 eighteen = decimal::ToDigits18(positive);
  Significand s;
  std::copy(eighteen.digits, eighteen.digits + 18, s.digits);
  s.exponent = eighteen.exponent + 1;
  // Down to 15 digits: only the 16th digit decides (the 18 are already correctly rounded),
  // carrying to the left.
  s.n = 15;
  if (s.digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && s.digits[i] == '9') s.digits[i--] = '0';
    if (i >= 0) {
      ++s.digits[i];
    } else {
      s.digits[0] = '1';
      s.n = 1;
      ++s.exponent;
    }
  }
  while (s.n > 1 && s.digits[s.n - 1] == '0') --s.n;
  return s;
}

char* Put(const char* from, int count, char* p) { return std::copy(from, from + count, p); }

// For exponents above 15 or below -3: the first digit, the separator and the rest if any, "E"
// and the power of ten with its sign only when negative. 1e15 -> "1E15",
// 0.00001 -> "1E-5", 1.5e300 -> "1.5E300". Returns the end of what it wrote at p.
char* PutExponentForm(const Significand& s, char* p) {
  *p++ = s.digits[0];
  if (s.n > 1) {
    *p++ = g_separator;
    p = Put(s.digits + 1, s.n - 1, p);
  }
  *p++ = 'E';
  const std::string power = std::to_string(s.exponent - 1);
  return Put(power.data(), static_cast<int>(power.size()), p);
}

// For exponents from -3 to 15: plain digits, padded with zeros to the separator or after
// "0" and the separator. 999999999999999 -> "999999999999999", 2.5 -> "2.5",
// 0.0001 -> "0.0001", 120 -> "120". Returns the end of what it wrote at p.
char* PutDecimalForm(const Significand& s, char* p) {
  if (s.exponent < 1) {
    *p++ = '0';
    *p++ = g_separator;
    p = std::fill_n(p, -s.exponent, '0');
    return Put(s.digits, s.n, p);
  }
  if (s.n <= s.exponent) {
    p = Put(s.digits, s.n, p);
    return std::fill_n(p, s.exponent - s.n, '0');
  }
  p = Put(s.digits, s.exponent, p);
  *p++ = g_separator;
  return Put(s.digits + s.exponent, s.n - s.exponent, p);
}

[[noreturn]] void RaiseIntegerError(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

char DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(char separator) { g_separator = separator; }

char DecimalSeparatorOfLocale(const char* locale_name) {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, locale_name, locale_t{});
  if (locale == locale_t{}) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const char separator =
      (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
  freelocale(locale);
  return separator;
}

std::string FloatErrorMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

bool TryStrToFloat(std::string_view text, Extended& value) {
  return TryStrToFloat(text, g_separator, value);
}

bool TryStrToFloat(std::string_view text, char separator, Extended& value) {
  if (CommonDecimalValue(text, separator, value)) return true;
  NumberText number;
  return ParseNumberText(text, separator, number) && NumberValue(number, value);
}

bool ReadCommonDecimal(std::string_view text, char separator, CommonDecimal& out) {
  return ReadCommon(text, separator, out);
}

Extended StrToFloat(std::string_view text) {
  Extended value;
  if (!TryStrToFloat(text, value)) throw EConvertError(FloatErrorMessage(text));
  return value;
}

FloatText FormatFloat(Extended value) {
  FloatText out;
  char* p = out.text;
  if (const char* special = SpecialValueText(value)) {
    while (*special != '\0') *p++ = *special++;
  } else {
    const Significand significand = Significand15(std::fabs(value));
    if (value < 0) *p++ = '-';
    if (significand.exponent > 15 || significand.exponent < -3)
      p = PutExponentForm(significand, p);
    else
      p = PutDecimalForm(significand, p);
  }
  out.size = static_cast<unsigned char>(p - out.text);
  return out;
}

std::string FloatToStr(Extended value) { return std::string(FormatFloat(value).View()); }

std::int32_t StrToInt(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) RaiseIntegerError(text);

  bool hex = false;
  bool negative = false;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    hex = true;
    i += 1;
  } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    i += 1;
  }
  if (i == n) RaiseIntegerError(text);

  std::uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) RaiseIntegerError(text);
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > 0xFFFFFFFFull) RaiseIntegerError(text);  // too large in either form
  }
  if (hex) return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  if (negative) {
    if (magnitude > 2147483648ull) RaiseIntegerError(text);
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > 2147483647ull) RaiseIntegerError(text);
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace linearium
