/*
 * Computes exact sums, differences, multiples and matrix products on demand from the column
 * snapshots that each source keeps. The functions at the end measure the snapshots, then move them
 * into a source if the byte budget allows. Value reads the operands and passes on their combined
 * state if one is not known; otherwise it does the arithmetic and lets Exact::Of reduce the result
 * and apply the digit limit. Products also cache each row and column they have read, under a lock,
 * because many elements share them.
 */
#include <mutex>
#include <optional>
#include <utility>

#include "exact/results.h"

namespace linearium {
namespace {

class ElementWiseSource final : public ExactSource {
 public:
  ElementWiseSource(bool difference, std::vector<ColumnSnapshot> first,
                    std::vector<ColumnSnapshot> second, std::size_t bytes)
      : ExactSource(bytes),
        difference_(difference),
        first_(std::move(first)),
        second_(std::move(second)) {}

  Exact Value(int column, int row) const override {
    const Exact a = Read(*first_[column], row);
    const Exact b = Read(*second_[column], row);
    if (!a.Known() || !b.Known()) return {Combined(a.state, b.state), {}};
    // Each branch is converted to mpq_class because gmpxx gives a sum and a difference different
    // expression types, which the conditional operator could not join.
    return Exact::Of(difference_ ? mpq_class(a.value - b.value) : mpq_class(a.value + b.value));
  }

  CellOrigin Origin(int column, int row, int) const override {
    return {difference_ ? CellOrigin::Kind::kDifference : CellOrigin::Kind::kSum,
            {{Read(*first_[column], row)}},
            {{Read(*second_[column], row)}},
            1,
            1};
  }

  bool SameAs(const ExactSource& other) const override {
    const auto* same = Alike<ElementWiseSource>(other);
    // The cheap comparisons come first, so columns are compared only when the kind, separator and
    // operation already agree.
    return same != nullptr && difference_ == same->difference_ &&
           SameColumns(first_, same->first_) && SameColumns(second_, same->second_);
  }

 private:
  bool difference_;
  std::vector<ColumnSnapshot> first_, second_;
};

class ScaleSource final : public ExactSource {
 public:
  ScaleSource(std::vector<ColumnSnapshot> first, Exact number, std::size_t bytes)
      : ExactSource(bytes), first_(std::move(first)), number_(std::move(number)) {}

  Exact Value(int column, int row) const override {
    const Exact a = Read(*first_[column], row);
    if (!a.Known() || !number_.Known()) return {Combined(a.state, number_.state), {}};
    return Exact::Of(a.value * number_.value);
  }

  CellOrigin Origin(int column, int row, int) const override {
    return {CellOrigin::Kind::kScale, {{Read(*first_[column], row)}}, {{number_}}, 1, 1};
  }

  bool SameAs(const ExactSource& other) const override {
    const auto* same = Alike<ScaleSource>(other);
    return same != nullptr && number_.state == same->number_.state &&
           number_.value == same->number_.value && SameColumns(first_, same->first_);
  }

 private:
  std::vector<ColumnSnapshot> first_;
  // Kept with its state: a number that is unknown or too large leaves every result without a
  // value.
  Exact number_;
};

// A row of the first factor or a column of the second, as integers over one denominator, so
// that an element is a sum of integer products and one division.
struct ScaledLine {
  Exact::State state = Exact::State::kKnown;
  // For the values 1/2 and 2/3 the denominator is 6 and the numerators are 3 and 4.
  std::vector<mpz_class> numerators;
  mpz_class denominator = 1;
};

class ProductSource final : public ExactSource {
 public:
  ProductSource(std::vector<ColumnSnapshot> first, std::vector<ColumnSnapshot> second, int n,
                std::size_t bytes)
      : ExactSource(bytes), first_(std::move(first)), second_(std::move(second)), n_(n) {}

  // Element (column j, row i): row i of the first factor times column j of the second.
  Exact Value(int column, int row) const override {
    // The lines are filled as they are first read, perhaps from a command's thread while the
    // window reads another cell.
    const std::lock_guard<std::mutex> held(lines_lock_);
    // Both references stay valid together because rows_ and columns_ are separate vectors: growing
    // one does not move the other's lines. They must not be used after the lock is released, since
    // a later call may resize either vector.
    const ScaledLine& a = Line(rows_, row, [&](int k) { return Read(*first_[k], row); });
    const ScaledLine& b = Line(columns_, column, [&](int k) { return Read(*second_[column], k); });
    // This check must come before the loop, because a line that is not known has no numerators to
    // index.
    if (const Exact::State state = Combined(a.state, b.state); state != Exact::State::kKnown)
      return {state, {}};
    mpq_class element;
    // Sums straight into the numerator of a fraction that starts at 0. Row (1/2, 2/3) is 3, 4 over
    // 6 and column (3/4, 1/5) is 15, 4 over 20, so the sum is 45 + 16 = 61 and the element 61/120.
    mpz_class& sum = element.get_num();
    for (int k = 0; k < n_; ++k)
      mpz_addmul(sum.get_mpz_t(), a.numerators[k].get_mpz_t(), b.numerators[k].get_mpz_t());
    // Both denominators are positive, so the sign stays in the numerator. The fraction may still
    // have common factors until Exact::Of reduces it.
    element.get_den() = a.denominator * b.denominator;
    return Exact::Of(std::move(element));
  }

  CellOrigin Origin(int column, int row, int) const override {
    // The inner braces give each operand one empty row for the loop to fill. The cells are read
    // afresh rather than taken from the cached lines, which hold scaled integers, so no lock is
    // needed.
    CellOrigin origin{CellOrigin::Kind::kProduct, {{}}, {{}}, 1, n_};
    for (int k = 0; k < n_; ++k) {
      origin.first[0].push_back(Read(*first_[k], row));
      origin.second[0].push_back(Read(*second_[column], k));
    }
    return origin;
  }

  bool SameAs(const ExactSource& other) const override {
    const auto* same = Alike<ProductSource>(other);
    return same != nullptr && n_ == same->n_ && SameColumns(first_, same->first_) &&
           SameColumns(second_, same->second_);
  }

 private:
  // Returns the cached line at index, building it on first use by calling read for k from 0 to n_
  // - 1. The caller must hold lines_lock_.
  template <typename Read>
  const ScaledLine& Line(std::vector<std::optional<ScaledLine>>& lines, int index,
                         Read read) const {
    if (lines.size() <= static_cast<std::size_t>(index)) lines.resize(index + 1);
    std::optional<ScaledLine>& line = lines[index];
    if (line) return *line;
    line.emplace();
    std::vector<Exact> values;
    values.reserve(n_);
    // The line's state combines those of all its values, as every other result's does: a
    // value too large anywhere in it makes it too large, whichever it meets first.
    for (int k = 0; k < n_ && line->state != Exact::State::kTooLarge; ++k) {
      values.push_back(read(k));
      // An unknown value does not end the loop, since a later one that is too large still changes
      // the state; after that nothing can.
      line->state = Combined(line->state, values.back().state);
      if (line->state == Exact::State::kKnown)
        mpz_lcm(line->denominator.get_mpz_t(), line->denominator.get_mpz_t(),
                values.back().value.get_den_mpz_t());
    }
    if (line->state != Exact::State::kKnown) return *line;
    line->numerators.reserve(n_);
    // The common denominator is a multiple of each value's own, so this division leaves no
    // remainder: for 2/3 over 6 the factor is 6 / 3 = 2 and the numerator 4.
    for (const Exact& value : values)
      line->numerators.push_back(value.value.get_num() *
                                 mpz_class(line->denominator / value.value.get_den()));
    return *line;
  }

  std::vector<ColumnSnapshot> first_, second_;
  int n_;
  mutable std::mutex lines_lock_;
  // Indexed by row of the first factor and column of the second; an entry stays empty until an
  // element needing it is read.
  mutable std::vector<std::optional<ScaledLine>> rows_, columns_;
};

}  // namespace

std::shared_ptr<const ExactSource> ElementWiseExact(bool difference,
                                                    std::vector<ColumnSnapshot> first,
                                                    std::vector<ColumnSnapshot> second) {
  // Measured before the moves below, which would leave nothing to count.
  const std::size_t bytes = SnapshotBytes(first) + SnapshotBytes(second);
  return AffordableSource<ElementWiseSource>(bytes, difference, std::move(first),
                                             std::move(second));
}

std::shared_ptr<const ExactSource> ScaleExact(std::vector<ColumnSnapshot> first, Exact number) {
  const std::size_t bytes = SnapshotBytes(first);
  return AffordableSource<ScaleSource>(bytes, std::move(first), std::move(number));
}

std::shared_ptr<const ExactSource> ProductExact(std::vector<ColumnSnapshot> first,
                                                std::vector<ColumnSnapshot> second, int n) {
  const std::size_t bytes = SnapshotBytes(first) + SnapshotBytes(second);
  return AffordableSource<ProductSource>(bytes, std::move(first), std::move(second), n);
}

}  // namespace linearium
