#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_mat.h>
#include <flint/fmpz_poly.h>
#include <gmpxx.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "algebra/algebra.h"
#include "workspace/arithmetic.h"
#include "workspace/convert.h"

// The pieces the commands are made of: the exact matrix, the texts of exact values, and each
// operation's exact (FLINT) and 80-bit paths, one operation per file.
namespace linearium {
class CellGrid;
}
namespace linearium::algebra {

// The status texts of the new commands.
std::string ReducedFormStatus(int rank);  // "Приведённый ступенчатый вид: ранг 2"
std::string DeterminantStatus(int order);  // "Определитель порядка 3"
std::string InverseStatus(int order);      // "Обратная матрица порядка 3"
// (The Russian of said::kUniqueSolution and the others, for the tests to compare.)
inline constexpr const char* kUniqueSolution = said::kUniqueSolution.text;
inline constexpr const char* kInconsistent = said::kInconsistent.text;
inline constexpr const char* kNoUnknowns = said::kNoUnknowns.text;
// "Бесконечно много решений: x = столбец 1 + x3·столбец 2 + x5·столбец 3": each free unknown
// (counted from 0 here, named from 1) by the column it multiplies.
std::string InfinitelyManySolutions(const std::vector<int>& free_unknowns);

// A matrix's exact values, each row as integers over one positive denominator: what FLINT's
// integer algorithms take. Scaling a row keeps the rank, the reduced form and a system's
// solutions, and divides the determinant by the scale.
class IntegerRows {
 public:
  IntegerRows(int rows, int cols);
  ~IntegerRows();
  IntegerRows(const IntegerRows&) = delete;
  IntegerRows& operator=(const IntegerRows&) = delete;
  // From exact values, row by row.
  static std::shared_ptr<const IntegerRows> Of(int rows, int cols,
                                               const std::vector<mpq_class>& values);
  int Rows() const { return static_cast<int>(fmpz_mat_nrows(z_)); }
  int Cols() const { return static_cast<int>(fmpz_mat_ncols(z_)); }
  fmpz_mat_struct* Integers() { return z_; }
  const fmpz_mat_struct* Integers() const { return z_; }
  fmpz* Denominator(int r) { return denominators_ + r; }
  const fmpz* Denominator(int r) const { return denominators_ + r; }

 private:
  fmpz_mat_t z_;
  fmpz* denominators_;
};

// The exact values of a cell-by-cell read of common decimal texts (ReadCommonDecimal), put
// together into integer rows when every cell was one.
class CommonRows {
 public:
  CommonRows(int rows, int cols);
  // Cell (r, c) holds the text's parts; false (and nothing kept) for a scale too far out
  // for the integer rows to be worth building.
  bool Put(int r, int c, const CommonDecimal& parts);
  std::shared_ptr<const IntegerRows> Build() const;

 private:
  int rows_, cols_;
  std::vector<CommonDecimal> parts_;
};

// The reduced row echelon form of integer rows, as FLINT's integer rref gives it: its
// numerators over one denominator, and the rank.
struct ReducedRows {
  // Of the input's exact values; stoppable as StoppableCall is.
  ReducedRows(const AlgebraInput& input, const Progress& progress);
  ~ReducedRows();
  ReducedRows(const ReducedRows&) = delete;
  ReducedRows& operator=(const ReducedRows&) = delete;
  const fmpz* Numerator(int r, int c) const { return fmpz_mat_entry(numerators, r, c); }
  mpq_class At(int r, int c) const;
  fmpz_mat_t numerators;
  fmpz_t denominator;
  int rank;
};

// The exact values of a result block, row by row, as FLINT rationals: one whose numerator and
// denominator are below 2^62 (every 0 and 1 of a reduced form, most entries of short results)
// lives in place, without a heap block of its own.
class ExactBlock {
 public:
  explicit ExactBlock(std::size_t count);  // 0 each
  ~ExactBlock();
  ExactBlock(const ExactBlock&) = delete;
  ExactBlock& operator=(const ExactBlock&) = delete;
  fmpq* At(std::size_t i) { return values_ + i; }
  const fmpq* At(std::size_t i) const { return values_ + i; }
  // The bytes the values take, their digits included.
  std::size_t Bytes() const;
  bool operator==(const ExactBlock& other) const;

 private:
  fmpq* values_;
  std::size_t count_;
};

// A FLINT integer, owned: freed however the scope is left, an overflow's exception included.
class Integer {
 public:
  explicit Integer(slong value = 0) { fmpz_init_set_si(z_, value); }
  ~Integer() { fmpz_clear(z_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  fmpz* get() { return z_; }

 private:
  fmpz_t z_;
};

// A FLINT integer matrix, owned.
class ZMatrix {
 public:
  ZMatrix(int rows, int cols) { fmpz_mat_init(m_, rows, cols); }
  ~ZMatrix() { fmpz_mat_clear(m_); }
  ZMatrix(const ZMatrix&) = delete;
  ZMatrix& operator=(const ZMatrix&) = delete;
  fmpz_mat_struct* get() { return m_; }

 private:
  fmpz_mat_t m_;
};

// A FLINT rational matrix, owned.
class QMatrix {
 public:
  QMatrix(int rows, int cols) { fmpq_mat_init(m_, rows, cols); }
  explicit QMatrix(const IntegerRows& exact);
  ~QMatrix() { fmpq_mat_clear(m_); }
  QMatrix(const QMatrix&) = delete;
  QMatrix& operator=(const QMatrix&) = delete;
  fmpq_mat_struct* get() { return m_; }
  const fmpq_mat_struct* get() const { return m_; }
  int Rows() const { return static_cast<int>(fmpq_mat_nrows(m_)); }
  int Cols() const { return static_cast<int>(fmpq_mat_ncols(m_)); }

 private:
  fmpq_mat_t m_;
};

// FLINT's exact calls read no cancel flag. Work planned long enough for a cancel to matter runs
// in a child process, which a cancel ends at once; its results come back through a Carrier,
// which writes them in the child and reads them, in the same order, in the caller.
class Carrier {
 public:
  Carrier(std::FILE* file, bool writing) : file_(file), writing_(writing) {}
  void Carry(fmpz* z);
  void Carry(fmpz_mat_struct* m);
  void Carry(fmpq_mat_struct* m);
  void Carry(slong& value);
  void Carry(Extended& value);
  void Carry(mpq_class& value);
  bool Ok() const { return ok_; }

 private:
  bool Bytes(void* data, std::size_t count);
  std::FILE* file_;
  bool writing_;
  bool ok_ = true;
};
// Runs compute, then carry, which names what compute wrote. Where progress has a cancel flag
// and the work is planned to take a moment or more, compute runs in a child process that the
// cancel kills (Cancelled is thrown within about 10 ms of it); otherwise here.
void StoppableCall(const Progress& progress, double planned_seconds,
                   const std::function<void()>& compute,
                   const std::function<void(Carrier&)>& carry);

// Runs work over [0, count) in up to kMostParallelParts contiguous parts, one per core, the
// first in the calling thread; an exception of any part is raised here once all have ended.
constexpr int kMostParallelParts = 4;
void InParallel(int count, const std::function<void(int begin, int end)>& work);

// adj(Z) and det Z of a square integer matrix, multimodular; false when Z is singular.
bool ModularAdjugate(const fmpz_mat_t z, fmpz_mat_t adj, fmpz_t det);
// adj(Z) and det Z of the input's integer rows (A = D^-1 Z, so A^-1 = adj(Z) D / det Z):
// FLINT's fraction-free inverse at small orders, ModularAdjugate above; stoppable. False when
// A is singular.
bool ExactAdjugate(const AlgebraInput& input, const Progress& progress, ZMatrix& adjugate,
                   Integer& determinant);
// A = D^-1 Z for the rows' denominators D, so A^-1 = adj(Z) D / det Z: gives each entry's
// numerator over det Z, column c of the adjugate times row c's denominator. On both cores
// above the small orders (put must then take distinct entries at once); stoppable.
void ForEachInverseEntry(const AlgebraInput& input, const Progress& progress, ZMatrix& adjugate,
                         const std::function<void(int r, int c, const fmpz_t numerator)>& put);

// The rank of the input's exact values (FLINT's multimodular rank), stoppable.
int ExactRank(const AlgebraInput& input, const Progress& progress);

// The exact value correctly rounded to an 80-bit value; EOverflow when it lies beyond the
// 80-bit range.
Extended Rounded(const mpq_class& value);
Extended Rounded(const fmpq_t value);

// Whether the exact work of the input's command fits: its values under the exact digit limit,
// its result under 64 MB of digits, its time under about 3 s, estimated from the sizes before
// any work. Of another command, and without the digit limit (whose values the cells would not
// keep, but whose rounding settles an 80-bit answer), when asked.
bool ExactPlanned(const AlgebraInput& input);
bool ExactPlanned(const AlgebraInput& input, AlgebraCommand command, bool digit_limit);
// The same plan's estimate of the exact work's seconds.
double ExactSeconds(const AlgebraInput& input, AlgebraCommand command);
// Whether the exact rank may fit, judged from the texts' digits and exponents before any exact
// value is read (reading 250,000 texts of "7E-4900" takes gigabytes); true where a cell's
// exact value is not its text's, which only reading tells.
bool TextsPlanned(const CellGrid& data, int rows, int cols, char separator);

// Results of the given shape, cleared, with room for exact values when asked; (row, col) of it
// set from an exact value or a number.
// The values lie in the top-left value_rows x value_cols block (-1: the whole shape).
AlgebraResult Blank(int rows, int cols, bool exact, int value_rows = -1, int value_cols = -1);
void SetExact(AlgebraResult& result, int r, int c, const mpq_class& value);
void SetExact(AlgebraResult& result, int r, int c, const fmpq_t value);
// numerator / denominator, reduced.
void SetExactQuotient(AlgebraResult& result, int r, int c, const fmpz_t numerator,
                      const fmpz_t denominator);
void SetFloat(AlgebraResult& result, int r, int c, Extended value);
// A value of an exact result that has no exact value of its own (an irrational eigenvalue's
// rounding): its cell shows no exact value, while the result keeps what it was computed from.
void SetInexact(AlgebraResult& result, int r, int c, Extended value);

// The 80-bit paths' rule for zero, the one place it is decided. Each entry that elimination
// makes is the entry as read less multipliers times pivot rows' entries. Beside it goes the
// scale of what it was made of: its own magnitude as read, or a multiplier's magnitude times
// the pivot row's scale where that is larger (the reduction), or the sum of the terms' magnitudes
// (the LU's pivots, |A| + |L| |U|). An entry within 4 n^2 eps of its scale (n the matrix's
// larger side: a rounding per term, and the rounding of multipliers made from cancelled pivots)
// is rounding dust and counts as zero; an entry no elimination touched is exact and counts as
// zero only when it is 0. So each pivot is judged by the scale of what made it, which scales
// with its row and its column: neither the largest entry of the whole matrix nor a right-hand
// side's entries make a well-scaled pivot zero. Scales summed through every row an entry was
// made of would bound its rounding strictly, but grow as 1.5^n on random matrices; these do
// not, and on random matrices of lower rank with rows and columns scaled up to 2^1500 apart
// they misjudge about one column in a thousand matrices, and then say so (a column was
// dust).
class RoundingRule {
 public:
  RoundingRule(int rows, int cols) : factor_(4 * Square(std::max(rows, cols)) * LDBL_EPSILON) {}
  bool Dust(Extended x, Extended terms) const { return std::fabs(x) <= factor_ * terms; }

 private:
  static Extended Square(int n) { return static_cast<Extended>(n) * n; }
  Extended factor_;
};

// The 80-bit reduced row echelon form, in place (rows x cols, row by row), with partial
// pivoting among the entries that are not rounding dust: the pivot column of each pivot row,
// and whether rounding decided that a column has no pivot (the matrix is then within rounding
// of a lower rank, and the rank found may be too low). Its entries' scales ride beside them as
// float logarithms: a quarter of the matrix's bytes.
struct FloatReduction {
  std::vector<int> pivots;
  bool rounding_decided = false;
};
FloatReduction FloatReduce(std::vector<Extended>& m, int rows, int cols, const Progress& progress);

// A square matrix factored in 80 bits with partial pivoting, P A = L U, a block of columns at
// a time: lu holds L's multipliers below the diagonal and U on and above it, row by row; row i
// of P A is row perm[i] of A. A pivot of exactly 0 stops the factoring (at column stop).
struct FloatLu {
  int n = 0;
  std::vector<Extended> lu;
  std::vector<int> perm;
  bool negative = false;  // an odd number of row swaps
  bool zero_pivot = false;
  int stop = 0;
  Extended Determinant() const;
  // Whether a pivot is 0 or rounding dust (RoundingRule) for the matrix a that was factored:
  // the matrix is singular in 80 bits.
  bool Singular(const std::vector<Extended>& a) const;
  // Whether rounding had a hand in that: a pivot that is dust, or a zero one whose column was
  // made of terms. Not so for a column of zeros that no elimination touched.
  bool RoundingDecided(const std::vector<Extended>& a) const;
  // A^-1, column c from element c * n on.
  std::vector<Extended> Inverse(const Progress& progress) const;
  // x with A x = b, through both triangles.
  std::vector<Extended> Solve(const std::vector<Extended>& b) const;
};
// The factoring reports its progress as the first of `parts` equal parts of a command's work
// (the inverse's second part solves).
FloatLu FactorLu(std::vector<Extended> m, int n, const Progress& progress, int parts = 1);

// An eigenvalue: exact when rational, otherwise its parts' 80-bit values.
struct Eigenvalue {
  bool rational = false;
  mpq_class exact;  // a rational eigenvalue's value
  Extended re = 0, im = 0;
  int multiplicity = 1;
};
// "2", "1/3", or the certified 80-bit parts: "1.61803398874989", "1 − 1.4142135623731i".
std::string EigenvalueText(const Eigenvalue& value);
// Real ones first, ascending; then the complex ones by real part, the upper of a pair first.
void SortEigenvalues(std::vector<Eigenvalue>& values);
// The roots of an irreducible integer polynomial of degree 2 or more, isolated by Arb and
// refined until each part's 80-bit rounding is decided, each of the multiplicity given.
void IrrationalEigenvalues(const fmpz_poly_t factor, int multiplicity,
                           std::vector<Eigenvalue>& roots);
// An irreducible factor of an integer polynomial with its roots: a linear one's exactly, the
// others' certified as IrrationalEigenvalues gives them.
struct RootedFactor {
  std::vector<mpz_class> coefficients;  // from λ^0 up
  int multiplicity = 1;
  std::vector<Eigenvalue> roots;
};
// p's factors over the integers (its content left out), in FLINT's order.
std::vector<RootedFactor> FactorsWithRoots(const fmpz_poly_t p);
// The characteristic polynomial det(λE − A) of the input's exact values, stoppable.
void ExactCharacteristic(const AlgebraInput& input, const Progress& progress, fmpq_poly_t out);
// Its 80-bit coefficients, from λ^0 up, through the Hessenberg form.
std::vector<Extended> FloatCharacteristic(const AlgebraInput& input, const Progress& progress);
// The 80-bit Hessenberg form of a (n x n, row by row), in place, by similarities.
void ToHessenberg(std::vector<Extended>& a, int n, const Progress& progress);
// The 80-bit eigenvalues: balanced, the Hessenberg form, then the shifted QR algorithm;
// equal values counted together.
std::vector<Eigenvalue> FloatEigenvalues(const AlgebraInput& input, const Progress& progress);
// "λ³ − 6λ² + 11λ − 6" from the coefficients' texts, λ^n first.
std::string PolynomialText(const std::vector<std::string>& coefficients);

AlgebraResult Rank(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult ReducedForm(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Solve(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Determinant(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Inverse(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult NullSpace(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult ColumnSpace(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult RowSpace(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Trace(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Power(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Characteristic(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Eigenvalues(const AlgebraInput& input, bool exact, const Progress& progress);
AlgebraResult Eigenvectors(const AlgebraInput& input, bool exact, const Progress& progress);

}  // namespace linearium::algebra
