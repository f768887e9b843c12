/*
 * Checks a number text in one left-to-right pass, index i moving past each part in turn, and hands
 * back views instead of converted digits.
 */
#include "workspace/number_syntax.h"

namespace linearium {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Parts absent from the text leave their fields in out untouched, so out must arrive with its
// defaults; after false it may be partly filled.
bool ParseNumberText(std::string_view text, char separator, NumberText& out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    out.negative = text[i] == '-';
    ++i;
  }
  const std::size_t integer_begin = i;
  while (i < n && IsDigit(text[i])) ++i;
  out.integer_digits = text.substr(integer_begin, i - integer_begin);
  bool has_separator = false;
  if (i < n && text[i] == separator) {
    has_separator = true;
    const std::size_t fraction_begin = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    out.fraction_digits = text.substr(fraction_begin, i - fraction_begin);
  }
  if (out.integer_digits.empty() && !has_separator) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    // Digits are taken until the exponent reaches 500; a digit left over makes the text invalid.
    int exponent = 0;
    // The limit is tested before each digit, so 499 may still grow to 4999 and int cannot
    // overflow; leading zeros do not count towards it.
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (i < n && IsDigit(text[i])) return false;
    out.exponent = exponent_negative ? -exponent : exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

}  // namespace linearium
