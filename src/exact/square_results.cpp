#include <array>
#include <mutex>
#include <optional>
#include <utility>

#include "exact/results.h"

namespace linearium {
namespace {

// What "Ход решения" derives a result as.
CellOrigin::Kind KindOf(SquareResult result) {
  switch (result) {
    case SquareResult::kDeterminant:
      return CellOrigin::Kind::kDeterminant;
    case SquareResult::kMinors:
      return CellOrigin::Kind::kMinors;
    case SquareResult::kCofactors:
      return CellOrigin::Kind::kCofactors;
    case SquareResult::kInverse:
      return CellOrigin::Kind::kInverse;
    case SquareResult::kTranspose:
      return CellOrigin::Kind::kTranspose;
  }
  return CellOrigin::Kind::kNone;  // not reached: the switch names every result
}

// The minor and cofactor of entry (row r, column c) of m, rows of exact values.
mpq_class Minor(const ExactRows& m, int r, int c) {
  return ExpandedDeterminant(WithoutRowAndColumn(m, r, c));
}
mpq_class Cofactor(const ExactRows& m, int r, int c) {
  return (r + c) % 2 != 0 ? mpq_class(-Minor(m, r, c)) : Minor(m, r, c);
}

class SquareSource final : public ExactSource {
 public:
  SquareSource(SquareResult result, int n, std::vector<ColumnSnapshot> data, std::size_t bytes)
      : ExactSource(bytes), result_(result), n_(n), data_(std::move(data)) {}

  Exact Value(int column, int row) const override {
    if (result_ == SquareResult::kTranspose) return Read(*data_[row], column);
    // Computed when first read, perhaps from a command's thread while the window reads too.
    std::call_once(computed_, [this] { Compute(); });
    return (*values_)[column * 4 + row];
  }

  CellOrigin Origin(int column, int row, int) const override {
    if (result_ == SquareResult::kTranspose)
      return {CellOrigin::Kind::kTranspose, {{Read(*data_[row], column)}}, {}, 1, 1};
    CellOrigin origin{KindOf(result_), {}, {}, n_, n_};
    for (int r = 0; r < n_; ++r) {
      origin.first.emplace_back();
      for (int c = 0; c < n_; ++c) origin.first[r].push_back(Read(*data_[c], r));
    }
    return origin;
  }

  bool SameAs(const ExactSource& other) const override {
    const auto* same = Alike<SquareSource>(other);
    return same != nullptr && result_ == same->result_ && n_ == same->n_ &&
           SameColumns(data_, same->data_);
  }

 private:
  // Every result at once: a few dozen rational operations on at most 16 values. A minor
  // needs only the cells outside its column and row: a command stopped by a bad cell wrote
  // minors that never read it.
  void Compute() const {
    values_.emplace();
    ExactRows m(n_, std::vector<mpq_class>(n_));
    std::array<std::array<Exact::State, 4>, 4> state{};
    for (int c = 0; c < n_; ++c)
      for (int r = 0; r < n_; ++r) {
        Exact x = Read(*data_[c], r);
        state[c][r] = x.state;
        if (x.Known()) m[r][c] = std::move(x.value);
      }
    // The state of the cells outside column a and row b (-1: none left out).
    auto state_outside = [&](int a, int b) {
      Exact::State combined = Exact::State::kKnown;
      for (int c = 0; c < n_; ++c)
        for (int r = 0; r < n_; ++r)
          if (c != a && r != b) combined = Combined(combined, state[c][r]);
      return combined;
    };
    const Exact::State worst = state_outside(-1, -1);
    auto& values = *values_;
    switch (result_) {
      case SquareResult::kDeterminant:
        values[0] =
            worst != Exact::State::kKnown ? Exact{worst, {}} : Exact::Of(ExpandedDeterminant(m));
        return;
      case SquareResult::kInverse: {
        if (worst != Exact::State::kKnown) return values.fill({worst, {}});
        const mpq_class det = ExpandedDeterminant(m);
        if (det == 0) return;  // no inverse exists: the 80-bit one came from rounding
        for (int c = 0; c < n_; ++c)
          for (int r = 0; r < n_; ++r) values[c * 4 + r] = Exact::Of(Cofactor(m, c, r) / det);
        return;
      }
      case SquareResult::kTranspose:
        return;  // its values are the texts read (Value)
      case SquareResult::kMinors:
      case SquareResult::kCofactors:
        for (int c = 0; c < n_; ++c)
          for (int r = 0; r < n_; ++r) {
            const Exact::State needed = state_outside(c, r);
            values[c * 4 + r] = needed != Exact::State::kKnown     ? Exact{needed, {}}
                                : result_ == SquareResult::kMinors ? Exact::Of(Minor(m, r, c))
                                                                   : Exact::Of(Cofactor(m, r, c));
          }
    }
  }

  SquareResult result_;
  int n_;
  std::vector<ColumnSnapshot> data_;
  mutable std::once_flag computed_;
  mutable std::optional<std::array<Exact, 16>> values_;
};

}  // namespace

std::shared_ptr<const ExactSource> SquareExact(SquareResult result, int n,
                                               std::vector<ColumnSnapshot> data) {
  const std::size_t bytes = SnapshotBytes(data);
  return AffordableSource<SquareSource>(bytes, result, n, std::move(data));
}

}  // namespace linearium
