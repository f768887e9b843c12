#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <string>

#include "algebra/operations.h"

namespace linearium::algebra {

AlgebraResult Rank(const AlgebraInput& input, bool exact, const Progress& progress) {
  int rank;
  if (exact) {
    // Scaling each row to integers keeps the rank; FLINT's integer rank is multimodular.
    const QMatrix q(input);
    fmpz_mat_t integers;
    fmpz_mat_init(integers, input.rows, input.cols);
    fmpz* denominators = _fmpz_vec_init(input.rows);
    fmpq_mat_get_fmpz_mat_rowwise(integers, denominators, q.get());
    rank = static_cast<int>(fmpz_mat_rank(integers));
    _fmpz_vec_clear(denominators, input.rows);
    fmpz_mat_clear(integers);
  } else {
    std::vector<Extended> m = input.values;
    rank = static_cast<int>(FloatReduce(m, input.rows, input.cols, progress).size());
  }
  // The rank in the top-left cell of a block of the data matrix's shape, the rest cleared.
  // An integer is its own exact value.
  AlgebraResult result = Blank(input.rows, input.cols, false, 1, 1);
  SetFloat(result, 0, 0, rank);
  result.status = kRankIs + std::to_string(rank);
  return result;
}

}  // namespace linearium::algebra
