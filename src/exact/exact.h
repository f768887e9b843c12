#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/extended.h"

namespace linearium {

// A cell's exact value: a rational number, or the reason there is none.
struct Exact {
  enum class State : std::uint8_t {
    kKnown,
    kTooLarge,  // its numerator or denominator would pass kMaxExactDigits
    kUnknown,   // not a number, or made from a value that is not known
  };
  State state = State::kUnknown;
  mpq_class value;

  bool Known() const { return state == State::kKnown; }
  // The value in canonical form, or kTooLarge when it passes the digit limit.
  static Exact Of(mpq_class value);
  static Exact Unknown() { return {}; }
  static Exact TooLarge() { return {State::kTooLarge, {}}; }
};

// The most decimal digits a kept numerator or denominator may have.
inline constexpr std::size_t kMaxExactDigits = 10000;

// The exact value of a cell text: its decimal mantissa times its power of ten, for every text
// StrToFloat accepts ("1,5E-3" -> 3/2000 with separator ','); unknown for any other text.
// Without a separator, the current one.
Exact ExactOfText(std::string_view text, char separator);
Exact ExactOfText(std::string_view text);

// The value correctly rounded to the 80-bit format; false when it lies beyond its range.
bool NearestExtended(const mpq_class& value, Extended& out);

// A small matrix of exact values, row by row.
using ExactRows = std::vector<std::vector<mpq_class>>;
// a without one row and one column.
ExactRows WithoutRowAndColumn(const ExactRows& a, int row, int col);
// The determinant of a square matrix expanded along its first row, as the calculator's rule
// for orders 2 to 4 computes it.
mpq_class ExpandedDeterminant(const ExactRows& a);

// "-3/7", "5", "0": a reduced fraction, or an integer when its denominator is 1.
std::string ExactText(const mpq_class& value);

// The state of a value made from values in states a and b: known when both are, otherwise
// too large when either is, otherwise unknown.
Exact::State Combined(Exact::State a, Exact::State b);

}  // namespace linearium
