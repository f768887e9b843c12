/*
 * Decides what a cell holds after text is typed or pasted into it. TypeCell is the way into the
 * grid: it hands texts with a slash or the other decimal separator to TypedText, which tries a
 * fraction first and otherwise falls back on InSeparator. A fraction leaves two things behind: its
 * rounded decimal as the cell's text, and a TypedFraction with the exact value, linked to that one
 * cell.
 */
#include "exact/typed_input.h"

#include <algorithm>
#include <memory>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "workspace/cell_grid.h"
#include "workspace/convert.h"

namespace linearium {
namespace {

// A fraction typed into one cell: its exact value.
class TypedFraction final : public ExactSource {
 public:
  TypedFraction(mpq_class value, std::size_t bytes)
      : ExactSource(bytes), value_(std::move(value)) {}
  // The position is ignored, since a source is linked to a single cell.
  Exact Value(int, int) const override { return {Exact::State::kKnown, value_}; }
  bool SameAs(const ExactSource& other) const override {
    const auto* same = dynamic_cast<const TypedFraction*>(&other);  // separator-free
    return same != nullptr && same->value_ == value_;
  }

 private:
  mpq_class value_;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An integer with an optional sign, nothing else.
bool ReadInteger(std::string_view text, mpz_class& out) {
  text = Trimmed(text);
  std::string digits(text);
  // GMP's set_str takes no leading plus and skips white space between digits, so the plus is
  // dropped and the digits checked first: "1 2" must not become 12.
  if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
  const std::size_t first = !digits.empty() && digits.front() == '-' ? 1 : 0;
  if (digits.size() == first ||
      !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // Tested before the conversion, which is costly for long texts; the extra place is room for a
  // minus sign.
  if (digits.size() > kMaxExactDigits + 1) return false;  // past the exact digit limit
  return out.set_str(digits, 10) == 0;
}

}  // namespace

std::string InSeparator(std::string_view text, char separator) {
  const char other = separator == ',' ? '.' : ',';
  std::string out(text);
  Extended unused;
  // "0.5" with "," reads as a number only with ".", so it becomes "0,5"; "a.b" reads neither way
  // and stays.
  if (text.find(other) == std::string_view::npos || TryStrToFloat(text, separator, unused) ||
      !TryStrToFloat(text, other, unused))
    return out;
  std::replace(out.begin(), out.end(), other, separator);
  return out;
}

TypedCell TypedText(std::string_view typed) {
  TypedCell cell;
  const std::size_t slash = typed.find('/');
  mpz_class p, q;
  // The split is at the first slash, so "1/2/3" leaves "2/3" for q, which is no integer, and the
  // text stays as typed.
  if (slash != std::string_view::npos && ReadInteger(typed.substr(0, slash), p) &&
      ReadInteger(typed.substr(slash + 1), q) && q != 0) {
    const Exact exact = Exact::Of(mpq_class(p, q));
    Extended value;
    if (exact.Known() && NearestExtended(exact.value, value)) {
      cell.text = FloatToStr(value);
      cell.fraction = true;
      cell.exact = exact.value;
      return cell;
    }
  }
  cell.text = InSeparator(typed, DecimalSeparator());
  return cell;
}

void TypeCell(CellGrid& grid, int c, int r, std::string_view typed) {
  // Most texts hold neither a slash nor the other separator: stored as they stand, with no
  // copy made of them (a pasted block may hold a million cells, or texts of megabytes).
  const char other = DecimalSeparator() == ',' ? '.' : ',';
  if (typed.find('/') == std::string_view::npos && typed.find(other) == std::string_view::npos) {
    grid.SetCells(c, r, typed);
    return;
  }
  TypedCell cell = TypedText(typed);
  grid.SetCells(c, r, cell.text);
  if (!cell.fraction) return;
  // The object and the limbs of both integers, counted before the value is moved out of the cell
  // below.
  const std::size_t bytes = sizeof(TypedFraction) + (mpz_size(cell.exact.get_num_mpz_t()) +
                                                     mpz_size(cell.exact.get_den_mpz_t())) *
                                                        sizeof(mp_limb_t);
  // With no source given, the cell keeps just its decimal text.
  if (const auto source = AffordableSource<TypedFraction>(bytes, std::move(cell.exact)))
    grid.LinkExact(c, r, r + 1, {{r, r + 1, source, 0}});
}

}  // namespace linearium
