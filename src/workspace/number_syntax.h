#pragma once

#include <string_view>

namespace linearium {

// A cell text split by the syntax check into its pieces; the views point into the text.
struct NumberText {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  int exponent = 0;  // with its sign, below 500 in magnitude plus one last digit
};

// The syntax of a number text, checked left to right, nothing converted:
//   spaces* [+|-] digits* [separator digits*] [(E|e) [+|-] digits*] spaces*
// with at least one digit or the separator before the exponent. Spaces are ' ' only.
// Exponent digits are taken while the exponent is below 500; a digit after that ends the
// check with false ("1E4999" passes as 4999, "1E5000" fails at its last "0").
// Examples, separator '.':
//   "  -12.5e3 " -> negative, "12", "5", 3;   "." -> "", "", 0;   "1e" -> "1", "", 0;
//   "+.5E-2" -> "", "5", -2;   false for "", " ", "-", "E5", "1 5", "1.2.3", "\t1", "1,5".
bool ParseNumberText(std::string_view text, char separator, NumberText& out);

}  // namespace linearium
