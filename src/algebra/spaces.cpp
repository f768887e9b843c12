// The spaces of a matrix, read from its reduced row echelon form: a basis of the null space
// (one column per free unknown), the pivot columns of the matrix itself (a basis of its column
// space), and the reduced form's non-zero rows (a basis of its row space).
#include <vector>

#include "algebra/operations.h"
#include "workspace/said.h"

namespace linearium::algebra {
namespace {

// The reduced form, exact or in 80 bits, as a value the three readings share.
struct Reduced {
  std::vector<int> pivots;
  bool rounding_decided = false;
  // Entry (r, c) of the reduced form: exact (numerator over denominator) or 80-bit.
  std::unique_ptr<ReducedRows> exact;
  std::vector<Extended> values;
  int cols = 0;
};

Reduced Reduce(const AlgebraInput& input, bool exact, const Progress& progress) {
  Reduced reduced;
  reduced.cols = input.cols;
  if (exact) {
    reduced.exact = std::make_unique<ReducedRows>(input, progress);
    // The pivot of each non-zero row: its first non-zero entry.
    for (int r = 0, c = 0; r < reduced.exact->rank; ++r) {
      while (fmpz_is_zero(reduced.exact->Numerator(r, c))) ++c;
      reduced.pivots.push_back(c);
    }
    return reduced;
  }
  reduced.values = input.values;
  const FloatReduction reduction = FloatReduce(reduced.values, input.rows, input.cols, progress);
  reduced.pivots = reduction.pivots;
  reduced.rounding_decided = reduction.rounding_decided;
  return reduced;
}

// Writes entry (r, c) of the reduced form, times sign, into (row, col) of the result.
void Put(AlgebraResult& result, int row, int col, const Reduced& reduced, int r, int c,
         bool negate) {
  if (reduced.exact) {
    Integer numerator;
    fmpz_set(numerator.get(), reduced.exact->Numerator(r, c));
    if (negate) fmpz_neg(numerator.get(), numerator.get());
    SetExactQuotient(result, row, col, numerator.get(), reduced.exact->denominator);
    return;
  }
  const Extended value = reduced.values[static_cast<std::size_t>(r) * reduced.cols + c];
  SetFloat(result, row, col, negate ? -value : value);
}

}  // namespace

AlgebraResult NullSpace(const AlgebraInput& input, bool exact, const Progress& progress) {
  const Reduced reduced = Reduce(input, exact, progress);
  const int n = input.cols;
  std::vector<bool> is_pivot(n, false);
  for (const int c : reduced.pivots) is_pivot[c] = true;
  std::vector<int> free;
  for (int c = 0; c < n; ++c)
    if (!is_pivot[c]) free.push_back(c);
  // No free unknown: the null space is {0}, shown as one zero column.
  AlgebraResult result = Blank(n, free.empty() ? 1 : static_cast<int>(free.size()), exact);
  for (int r = 0; r < result.rows; ++r)
    for (int c = 0; c < result.cols; ++c) SetFloat(result, r, c, 0);
  // Basis vector k: its free unknown 1, the other free ones 0, each pivot unknown minus its
  // row's entry in the free unknown's column.
  for (std::size_t k = 0; k < free.size(); ++k) {
    const int column = static_cast<int>(k);
    if (exact) {
      fmpq_one(result.exact->At(static_cast<std::size_t>(free[k]) * result.value_cols + column));
    }
    SetFloat(result, free[k], column, 1);
    for (std::size_t i = 0; i < reduced.pivots.size(); ++i)
      Put(result, reduced.pivots[i], column, reduced, static_cast<int>(i), free[k], true);
  }
  result.status =
      free.empty() ? Say(said::kNullSpaceZero) : Say(said::kNullSpaceDimension, {free.size()});
  for (const int f : free) result.column_labels.push_back("x" + std::to_string(f + 1) + " = 1");
  if (reduced.rounding_decided) result.rounded_rank = static_cast<int>(reduced.pivots.size());
  return result;
}

AlgebraResult ColumnSpace(const AlgebraInput& input, bool exact, const Progress& progress) {
  const Reduced reduced = Reduce(input, exact, progress);
  const int rank = static_cast<int>(reduced.pivots.size());
  // A zero matrix: no pivot column, the zero column shown.
  AlgebraResult result = Blank(input.rows, rank == 0 ? 1 : rank, exact);
  std::string columns;
  for (int k = 0; k < result.cols; ++k) {
    const int c = rank == 0 ? -1 : reduced.pivots[k];
    for (int r = 0; r < input.rows; ++r) {
      if (c < 0) {
        SetFloat(result, r, k, 0);
      } else if (exact) {
        // The column as read: row r's integer over its denominator.
        const IntegerRows& rows = *input.exact;
        SetExactQuotient(result, r, k, fmpz_mat_entry(rows.Integers(), r, c), rows.Denominator(r));
      } else {
        SetFloat(result, r, k, input.At(r, c));
      }
    }
    if (c >= 0) {
      columns += (k == 0 ? "" : ", ") + std::to_string(c + 1);
      result.column_labels.push_back(Say(said::kColumnLabel, {c + 1}));
    }
  }
  result.status = Say(said::kColumnSpaceDimension, {rank, columns});
  if (reduced.rounding_decided) result.rounded_rank = rank;
  return result;
}

AlgebraResult RowSpace(const AlgebraInput& input, bool exact, const Progress& progress) {
  const Reduced reduced = Reduce(input, exact, progress);
  const int rank = static_cast<int>(reduced.pivots.size());
  AlgebraResult result = Blank(rank == 0 ? 1 : rank, input.cols, exact);
  for (int r = 0; r < result.rows; ++r)
    for (int c = 0; c < input.cols; ++c) {
      if (rank == 0)
        SetFloat(result, r, c, 0);
      else
        Put(result, r, c, reduced, r, c, false);
    }
  result.status = Say(said::kRowSpaceDimension, {rank});
  if (reduced.rounding_decided) result.rounded_rank = rank;
  return result;
}

}  // namespace linearium::algebra
