#include <array>
#include <mutex>
#include <optional>
#include <utility>

#include "exact/results.h"

namespace linearium {
namespace {

// A square matrix of order up to 4 by column and row, as the data grid holds it.
struct Matrix {
  int n = 0;
  std::array<std::array<mpq_class, 4>, 4> at;  // at[column][row]
};

// What remains of m without column a and row b.
Matrix Without(const Matrix& m, int a, int b) {
  Matrix kept;
  kept.n = m.n - 1;
  for (int c = 0, i = 0; c < m.n; ++c) {
    if (c == a) continue;
    for (int r = 0, j = 0; r < m.n; ++r)
      if (r != b) kept.at[i][j++] = m.at[c][r];
    ++i;
  }
  return kept;
}

mpq_class Determinant(const Matrix& m) {
  if (m.n == 1) return m.at[0][0];
  mpq_class sum = 0;
  for (int c = 0; c < m.n; ++c) {
    const mpq_class term = m.at[c][0] * Determinant(Without(m, c, 0));
    if (c % 2 == 0)
      sum += term;
    else
      sum -= term;
  }
  return sum;
}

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

mpq_class Minor(const Matrix& m, int a, int b) { return Determinant(Without(m, a, b)); }
mpq_class Cofactor(const Matrix& m, int a, int b) {
  return (a + b) % 2 != 0 ? mpq_class(-Minor(m, a, b)) : Minor(m, a, b);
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
    Matrix m;
    m.n = n_;
    std::array<std::array<Exact::State, 4>, 4> state{};
    for (int c = 0; c < n_; ++c)
      for (int r = 0; r < n_; ++r) {
        Exact x = Read(*data_[c], r);
        state[c][r] = x.state;
        if (x.Known()) m.at[c][r] = std::move(x.value);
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
        values[0] = worst != Exact::State::kKnown ? Exact{worst, {}} : Exact::Of(Determinant(m));
        return;
      case SquareResult::kInverse: {
        if (worst != Exact::State::kKnown) return values.fill({worst, {}});
        const mpq_class det = Determinant(m);
        if (det == 0) return;  // no inverse exists: the 80-bit one came from rounding
        for (int c = 0; c < n_; ++c)
          for (int r = 0; r < n_; ++r) values[c * 4 + r] = Exact::Of(Cofactor(m, r, c) / det);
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
                                : result_ == SquareResult::kMinors ? Exact::Of(Minor(m, c, r))
                                                                   : Exact::Of(Cofactor(m, c, r));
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
