#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <string>

#include "algebra/operations.h"
#include "workspace/said.h"

namespace linearium::algebra {

AlgebraResult Rank(const AlgebraInput& input, bool exact, const Progress& progress) {
  int rank;
  bool rounded = false;
  if (exact) {
    rank = ExactRank(input, progress);
  } else {
    std::vector<Extended> m = input.values;
    const FloatReduction reduction = FloatReduce(m, input.rows, input.cols, progress);
    rank = static_cast<int>(reduction.pivots.size());
    rounded = reduction.rounding_decided;
  }
  // The rank in the top-left cell of a block of the data matrix's shape, the rest cleared.
  // An integer is its own exact value; it is kept as the result's too, for showing how it was
  // reached.
  AlgebraResult result = Blank(input.rows, input.cols, exact, 1, 1);
  SetFloat(result, 0, 0, rank);
  if (exact) fmpq_set_si(result.exact->At(0), rank, 1);
  result.status = Say(said::kRankIs, {rank});
  if (rounded) result.rounded_rank = rank;
  return result;
}

}  // namespace linearium::algebra
