#pragma once

#include <gmpxx.h>

#include <atomic>
#include <string>
#include <vector>

#include "workspace/said.h"

// How a result was reached, in the exact fractions a student writes by hand: a small document
// of steps (notes, row operations with the matrices they give, terms of a sum) that the window
// only renders. Every number is an exact value, written as ExactText writes it ("-3/7", "5").
namespace linearium::derivation {

// A matrix of exact values, row by row.
using Matrix = std::vector<std::vector<mpq_class>>;

// An elementary row operation, rows counted from 0: swap rows target and source; multiply
// row target by factor; add factor times row source to row target.
struct RowOperation {
  enum class Kind { kSwap, kScale, kAdd };
  Kind kind = Kind::kSwap;
  int target = 0, source = 0;
  mpq_class factor;
  // "R1 ↔ R3", "R3 ← 1/5·R3", "R2 ← R2 − 3/2·R1" (rows counted from 1).
  std::string Text() const;
  void ApplyTo(Matrix& m) const;
};

struct Step {
  enum class Kind {
    kNote,       // a line of text
    kOperation,  // a row operation, with the matrix it gives when that is small enough
    kMatrix,     // a matrix shown
    kTerm,       // one term of a sum, with its value
  };
  Kind kind = Kind::kNote;
  std::string text;
  RowOperation operation;  // kOperation
  Matrix matrix;           // kMatrix, and kOperation when shown (empty otherwise)
  mpq_class value;         // kTerm: the term's value
  // kMatrix: the row and the column struck out of it, for a minor (-1: none).
  int struck_row = -1, struck_col = -1;
  // An augmented matrix's bar stands before this column: a system's right-hand side, the E of
  // [A | E] (-1: none).
  int bar = -1;
};

struct Derivation {
  std::string title;
  std::vector<Step> steps;
  int operations_left_out = 0;  // row operations beyond kMostOperations, not listed
};

// Matrices up to this many rows and columns are shown after each operation; larger ones are
// derived by operation only. At most kMostOperations operations are listed.
inline constexpr int kMostShown = 12;
inline constexpr int kMostOperations = 500;

// The determinant of order 2 to 4 as the calculator's rule expands it: along the first row,
// term by term in column order, each term the entry, its sign and its minor's value, then the
// sum. Order 2: a11·a22 − a12·a21.
Derivation DeterminantExpansion(const Matrix& a);

// The reduced row echelon form reached by Gauss-Jordan elimination (the first nonzero entry at
// or below the current row as pivot), each row operation in order, and what it tells for the
// command: the rank, the form, the reading of a system's augmented matrix down to its
// solutions or to the row 0 = 1 and the equation it came from, or the inverse (the reduction of
// [A | E], or the zero row that shows there is none). The determinant is eliminated as a
// student checks it by hand: row replacements and swaps only, down to a triangular matrix whose
// diagonal, with the swaps' sign, is the determinant.
// A reduction stops between two row operations, throwing Stopped, once *stop is set; it counts
// the pivot columns it has finished in *done, for a progress bar.
enum class Purpose {
  kRank,
  kReducedForm,
  kSolve,
  kDeterminant,
  kInverse,
  kNullSpace,  // the reduced form, then the basis read off it
  kColumnSpace,
  kRowSpace,
};
struct Stopped {};
struct Watch {
  const std::atomic<bool>* stop = nullptr;
  std::atomic<int>* done = nullptr;
};
Derivation RowReduction(const Matrix& a, Purpose purpose, Watch watch = {});
Derivation RowReduction(const Matrix& a, Purpose purpose, const std::atomic<bool>* stop);

// The seconds a row reduction of a for purpose is planned to take, from its order and the
// digits of its entries (exact elimination grows every entry to about the order times their
// digits).
double ReductionSeconds(const Matrix& a, Purpose purpose);

// The trace, the characteristic polynomial (expanded along the first row for orders 2 to 4),
// the eigenvalues (the polynomial's factors and their roots) and the eigenvectors (each
// rational eigenvalue's null space of A − λE; P and D, checked, for a diagonalizable matrix).
Derivation TraceSteps(const Matrix& a);
Derivation CharacteristicDerivation(const Matrix& a);
Derivation EigenvalueDerivation(const Matrix& a);
Derivation EigenvectorDerivation(const Matrix& a);
// A^k by repeated squaring: the squares, then the product of those k's bits pick.
Derivation PowerDerivation(const Matrix& a, long k);

// The note that ends the derivation of an inverse that does not exist.
inline constexpr const char* kNoInverseNote = said::kNoInverseNote.text;

// The entry (r, c) of the product A x B: row r of A by column c of B, term by term.
Derivation ProductEntry(const std::vector<mpq_class>& row, const std::vector<mpq_class>& column,
                        int r, int c);

// Entry (r, c) of the matrix of minors, or of cofactors, of a: the row and the column struck
// out, the minor's matrix and its determinant, and for a cofactor the sign rule.
Derivation MinorEntry(const Matrix& a, int r, int c, bool cofactor);
// Entry (r, c) of the inverse of a by its cofactors: det A, the cofactor at the transposed
// position (c, r), and their quotient.
Derivation InverseEntry(const Matrix& a, int r, int c);

// Helpers the builders share.
Step Note(std::string text);
Step Shown(Matrix m, std::string text = {});
// A value written as a factor of a product: in parentheses when negative.
std::string Factor(const mpq_class& value);
// An entry's name, rows and columns counted from 1: Entry("a", 0, 1) is "a12".
std::string Entry(const char* letter, int r, int c);

}  // namespace linearium::derivation
