#include <flint/fmpz_vec.h>
#include <flint/nmod_mat.h>

#include <algorithm>
#include <cmath>

#include "algebra/operations.h"
#include "workspace/decimal.h"

namespace linearium::algebra {
namespace {

// The prime the rank is first taken modulo: the largest below 2^62.
constexpr mp_limb_t kRankPrime = (UWORD(1) << 62) - 57;
// Up to this order FLINT's rank eliminates fraction-free, 8 to 12 times slower here than one
// image modulo the prime (20 x 20 of 15-digit texts: 0.28 ms against 34 us); above it FLINT
// works modulo primes itself, twice as fast as this image.
constexpr slong kLargestModularRank = 24;

// The rank of z modulo kRankPrime: at most its rank, and almost always the rank.
slong ModularRank(const fmpz_mat_struct* z) {
  nmod_mat_t image;
  nmod_mat_init(image, fmpz_mat_nrows(z), fmpz_mat_ncols(z), kRankPrime);
  fmpz_mat_get_nmod_mat(image, z);
  const slong rank = nmod_mat_rank(image);
  nmod_mat_clear(image);
  return rank;
}

// Seconds per digit of what FLINT's reduction writes, 15-digit entries; and of its elimination
// modulo primes, per (rows x columns x rank).
constexpr double kReducedDigitCost = 2e-7;
constexpr double kEliminationCost = 1e-9;

// What FLINT's reduction of the integer rows takes, estimated from what it writes: the free
// columns' entries, each about as long as a minor of rank rows, and longer entries a little
// slower per digit. The plan's bound serves the budget; this estimate decides only whether
// the work is long enough to run apart. Measured at seven shapes (100 x 100 to 200 x 201, 15
// to 300 digits): 0.96 to 2.8 times FLINT's time, where the bound was 0.76 to 3700 times.
double ReductionSeconds(const IntegerRows& rows) {
  const fmpz_mat_struct* z = rows.Integers();
  const slong m = fmpz_mat_nrows(z), n = fmpz_mat_ncols(z);
  if (m == 0 || n == 0) return 0;
  const double rank = static_cast<double>(ModularRank(z));
  const slong bits = _fmpz_vec_max_bits(z->entries, m * n);
  const double entry_digits =
      (static_cast<double>(bits < 0 ? -bits : bits) + 0.5 * std::log2(static_cast<double>(n))) *
      0.30103;
  const double written = rank * (static_cast<double>(n) - rank) * rank * entry_digits;
  return kReducedDigitCost * written * std::sqrt(std::max(1.0, entry_digits / 15)) +
         kEliminationCost * static_cast<double>(m) * static_cast<double>(n) * rank;
}

// The powers of ten a common decimal's scale may reach; beyond them the texts are few and the
// general reading serves them.
constexpr int kMostScale = 40;

// out = m x 10^k, in one limb while it fits.
void SetScaled(fmpz_t out, std::uint64_t m, int k) {
  if (k < 20 && m <= UINT64_MAX / decimal::kIntegerPowersOfTen[k]) {
    fmpz_set_ui(out, m * decimal::kIntegerPowersOfTen[k]);
    return;
  }
  fmpz_t power;
  fmpz_init(power);
  fmpz_set_ui(power, 10);
  fmpz_pow_ui(power, power, static_cast<ulong>(k));
  fmpz_mul_ui(out, power, m);
  fmpz_clear(power);
}

}  // namespace

IntegerRows::IntegerRows(int rows, int cols) {
  fmpz_mat_init(z_, rows, cols);
  denominators_ = _fmpz_vec_init(rows);
  for (int r = 0; r < rows; ++r) fmpz_one(denominators_ + r);
}

IntegerRows::~IntegerRows() {
  _fmpz_vec_clear(denominators_, Rows());
  fmpz_mat_clear(z_);
}

std::shared_ptr<const IntegerRows> IntegerRows::Of(int rows, int cols,
                                                   const std::vector<mpq_class>& values) {
  QMatrix q(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      fmpq_set_mpq(fmpq_mat_entry(q.get(), r, c),
                   values[static_cast<std::size_t>(r) * cols + c].get_mpq_t());
  auto exact = std::make_shared<IntegerRows>(rows, cols);
  fmpq_mat_get_fmpz_mat_rowwise(exact->z_, exact->denominators_, q.get());
  return exact;
}

CommonRows::CommonRows(int rows, int cols)
    : rows_(rows), cols_(cols), parts_(static_cast<std::size_t>(rows) * cols) {}

bool CommonRows::Put(int r, int c, const CommonDecimal& parts) {
  if (parts.scale > kMostScale || parts.scale < -kMostScale) return false;
  parts_[static_cast<std::size_t>(r) * cols_ + c] = parts;
  return true;
}

std::shared_ptr<const IntegerRows> CommonRows::Build() const {
  auto exact = std::make_shared<IntegerRows>(rows_, cols_);
  for (int r = 0; r < rows_; ++r) {
    const CommonDecimal* row = &parts_[static_cast<std::size_t>(r) * cols_];
    // The row over 10^-lowest: every scale at or above the lowest one.
    int lowest = 0;
    for (int c = 0; c < cols_; ++c)
      if (row[c].mantissa != 0) lowest = std::min(lowest, row[c].scale);
    SetScaled(exact->Denominator(r), 1, -lowest);
    for (int c = 0; c < cols_; ++c) {
      if (row[c].mantissa == 0) continue;  // the matrix starts at 0
      fmpz* entry = fmpz_mat_entry(exact->Integers(), r, c);
      SetScaled(entry, row[c].mantissa, row[c].scale - lowest);
      if (row[c].negative) fmpz_neg(entry, entry);
    }
  }
  return exact;
}

QMatrix::QMatrix(const IntegerRows& exact) {
  fmpq_mat_init(m_, exact.Rows(), exact.Cols());
  for (int r = 0; r < exact.Rows(); ++r)
    for (int c = 0; c < exact.Cols(); ++c)
      fmpq_set_fmpz_frac(fmpq_mat_entry(m_, r, c), fmpz_mat_entry(exact.Integers(), r, c),
                         exact.Denominator(r));
}

ReducedRows::ReducedRows(const AlgebraInput& input, const Progress& progress) {
  const IntegerRows& exact = *input.exact;
  fmpz_mat_init(numerators, exact.Rows(), exact.Cols());
  fmpz_init(denominator);
  slong found = 0;
  try {
    StoppableCall(
        progress, ReductionSeconds(exact),
        [&] { found = fmpz_mat_rref(numerators, denominator, exact.Integers()); },
        [&](Carrier& carrier) {
          carrier.Carry(found);
          carrier.Carry(denominator);
          carrier.Carry(numerators);
        });
  } catch (...) {
    fmpz_clear(denominator);
    fmpz_mat_clear(numerators);
    throw;
  }
  rank = static_cast<int>(found);
}

int ExactRank(const AlgebraInput& input, const Progress& progress) {
  // The rank modulo a word-size prime is at most the rank; where it is already the most a
  // matrix of this shape can have, it is the rank, found with no big-integer work (most
  // matrices typed or filled at random). Otherwise FLINT's multimodular rank decides.
  const fmpz_mat_struct* z = input.exact->Integers();
  const slong most = std::min(fmpz_mat_nrows(z), fmpz_mat_ncols(z));
  if (most > 0 && std::max(fmpz_mat_nrows(z), fmpz_mat_ncols(z)) <= kLargestModularRank &&
      ModularRank(z) == most)
    return static_cast<int>(most);
  slong rank = 0;
  StoppableCall(
      progress, ExactSeconds(input, AlgebraCommand::kRank),
      [&] { rank = fmpz_mat_rank(input.exact->Integers()); },  // multimodular
      [&](Carrier& carrier) { carrier.Carry(rank); });
  return static_cast<int>(rank);
}

ReducedRows::~ReducedRows() {
  fmpz_clear(denominator);
  fmpz_mat_clear(numerators);
}

mpq_class ReducedRows::At(int r, int c) const {
  mpq_class value;
  fmpz_get_mpz(value.get_num_mpz_t(), Numerator(r, c));
  fmpz_get_mpz(value.get_den_mpz_t(), denominator);
  value.canonicalize();
  return value;
}

}  // namespace linearium::algebra
