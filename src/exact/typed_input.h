#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

namespace linearium {

class CellGrid;

// What a typed or pasted cell text is stored as: a fraction "p/q" (integers, each with an
// optional sign, spaces around them, q not 0) as the text FloatToStr writes for its value, the
// fraction kept as the cell's exact value ("1/3" -> "0,333333333333333" = 1/3); a number
// written with the other decimal separator with the current one ("0.5" -> "0,5"); any other
// text as typed. A fraction whose value passes the 80-bit range or the exact digit limit
// stays as typed.
struct TypedCell {
  std::string text;
  bool fraction = false;
  mpq_class exact;  // the fraction's value
};
TypedCell TypedText(std::string_view typed);

// A number written with the other decimal separator than the given one, with the given one;
// any other text as it stands.
std::string InSeparator(std::string_view text, char separator);

// Stores a typed text into a cell by those rules, a fraction's exact value linked to the cell.
void TypeCell(CellGrid& grid, int c, int r, std::string_view typed);

}  // namespace linearium
