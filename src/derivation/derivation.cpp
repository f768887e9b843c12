/*
 * Works matrix problems out in exact fractions and records the working as a list of steps: notes,
 * matrices, signed terms and row operations. Small problems are written out by cofactor expansion
 * along the first row, larger ones by row reduction. In a reduction, the row operations pass
 * through one Listing, which changes the working matrix and records the step together, so the text
 * cannot drift from the numbers. The closing notes are then read from the reduced matrix and the
 * pivot columns, and so must come after the last operation. Indices are zero-based in the code and
 * one-based in the texts.
 */
#include "derivation/derivation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "algebra/operations.h"
#include "exact/exact.h"
#include "workspace/said.h"

namespace linearium::derivation {
namespace {

std::string Row(int r) { return "R" + std::to_string(r + 1); }

// The limit applies to rows and columns separately and is inclusive; the width is taken from the
// first row, so an empty matrix is tested before m[0] is read.
bool Small(const Matrix& m) {
  return static_cast<int>(m.size()) <= kMostShown &&
         (m.empty() || static_cast<int>(m[0].size()) <= kMostShown);
}

// The determinant of a minor written out along its first row into line, with its value, which
// it returns: "5", "1·4 − 2·3 = -2", "1·(-3) − 2·(-6) + 3·(-3) = 0".
mpq_class ExpandedLine(const Matrix& m, std::string& line) {
  const int n = static_cast<int>(m.size());
  mpq_class value;
  if (n == 1) {
    value = m[0][0];
    line = ExactText(value);
    return value;
  }
  // Order 2 is written as its two products directly, because expanding it further would only show
  // 1 x 1 minors.
  if (n == 2) {
    value = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    line =
        Factor(m[0][0]) + "·" + Factor(m[1][1]) + " − " + Factor(m[0][1]) + "·" + Factor(m[1][0]);
  } else {
    line.clear();
    for (int c = 0; c < n; ++c) {
      const mpq_class minor = ExpandedDeterminant(WithoutRowAndColumn(m, 0, c));
      // GMP's C++ operators give expression objects of differing types, so both branches are
      // converted to mpq_class to give the conditional one type. The sign goes into the value here
      // and into the text separately below.
      value += c % 2 == 0 ? mpq_class(m[0][c] * minor) : mpq_class(-m[0][c] * minor);
      line += (c == 0 ? "" : c % 2 == 0 ? " + " : " − ") + Factor(m[0][c]) + "·" + Factor(minor);
    }
  }
  line += " = " + ExactText(value);
  return value;
}

// The struck-out row and column of a, its minor's matrix and value: the steps of a minor
// (r, c), with name "M23". Returns the minor's value.
mpq_class MinorSteps(Derivation& d, const Matrix& a, int r, int c, const std::string& name) {
  // The whole matrix is shown with the row and column marked, before the smaller one: the marks
  // are zero-based while the sentence counts from one.
  Step struck = Shown(a, Say(said::kStriking, {r + 1, c + 1}));
  struck.struck_row = r;
  struck.struck_col = c;
  d.steps.push_back(std::move(struck));
  Matrix minor = WithoutRowAndColumn(a, r, c);
  std::string line;
  // The value has to be worked out before the next line moves the minor into its step.
  const mpq_class value = ExpandedLine(minor, line);
  d.steps.push_back(Shown(std::move(minor), name + " = det"));
  d.steps.push_back(Note(name + " = " + line));
  return value;
}

// The cofactor (r, c) from its minor's value, by the sign rule.
mpq_class CofactorSteps(Derivation& d, const Matrix& a, int r, int c) {
  const std::string at = std::to_string(r + 1) + std::to_string(c + 1);
  const mpq_class minor = MinorSteps(d, a, r, c, "M" + at);
  // Zero-based and one-based indices give the same parity, since they differ by 2 in total: entry
  // (1, 2) here is position 2+3 in the text, odd both ways.
  const bool odd = (r + c) % 2 != 0;
  const mpq_class cofactor = odd ? mpq_class(-minor) : minor;
  // With a minor of -6 at row 2, column 3 this reads "A23 = (−1)^(2+3)·M23 = −(-6) = 6"; Factor's
  // brackets keep the two signs apart.
  d.steps.push_back(Note("A" + at + " = (−1)^(" + std::to_string(r + 1) + "+" +
                         std::to_string(c + 1) + ")·M" + at + " = " + (odd ? "−" : "") +
                         Factor(minor) + " = " + ExactText(cofactor)));
  return cofactor;
}

}  // namespace

// Sets the text alone, so kind, matrix and value keep the defaults of Step.
Step Note(std::string text) {
  Step step;
  step.text = std::move(text);
  return step;
}

// Takes the matrix by value and moves it in: a caller that still needs its matrix passes it as it
// is and pays for a copy, one that is done with it moves it.
Step Shown(Matrix m, std::string text) {
  Step step;
  step.kind = Step::Kind::kMatrix;
  step.text = std::move(text);
  step.matrix = std::move(m);
  return step;
}

// Brackets go round negative values only, so that a product or a sum never puts two signs side by
// side.
std::string Factor(const mpq_class& value) {
  return value < 0 ? "(" + ExactText(value) + ")" : ExactText(value);
}

std::string Entry(const char* letter, int r, int c) {
  return letter + std::to_string(r + 1) + std::to_string(c + 1);
}

std::string RowOperation::Text() const {
  switch (kind) {
    case Kind::kSwap:
      return Row(target) + " ↔ " + Row(source);
    case Kind::kScale:
      return Row(target) + " ← " + ExactText(factor) + "·" + Row(target);
    case Kind::kAdd:
      break;
  }
  // The sign is shown by the operator between the rows, so only the size is printed, and a size of
  // 1 is left out: factor -3 gives "R2 ← R2 − 3·R1", factor 1 gives "R2 ← R2 + R1".
  const mpq_class size = abs(factor);
  return Row(target) + " ← " + Row(target) + (factor < 0 ? " − " : " + ") +
         (size == 1 ? std::string() : ExactText(size) + "·") + Row(source);
}

void RowOperation::ApplyTo(Matrix& m) const {
  switch (kind) {
    case Kind::kSwap:
      std::swap(m[target], m[source]);
      return;
    case Kind::kScale:
      // The factor is the operation's own number, not a reference into the row, so it stays the
      // same while the entry it was derived from is scaled.
      for (mpq_class& x : m[target]) x *= factor;
      return;
    case Kind::kAdd:
      // Source and target must differ, or the row would be added to itself; the reductions below
      // skip the pivot row for this reason.
      for (std::size_t c = 0; c < m[target].size(); ++c) m[target][c] += factor * m[source][c];
      return;
  }
}

Derivation DeterminantExpansion(const Matrix& a) {
  const int n = static_cast<int>(a.size());
  Derivation d;
  d.title = Say(said::kDeterminantOfOrder, {n});
  d.steps.push_back(Shown(a, "A ="));
  // The order 2 case has no minors to show: its two products become two terms and the function
  // returns here.
  if (n == 2) {
    const mpq_class first = a[0][0] * a[1][1], second = a[0][1] * a[1][0];
    Step t1;
    t1.kind = Step::Kind::kTerm;
    t1.text = "a11·a22 = " + Factor(a[0][0]) + "·" + Factor(a[1][1]) + " = " + ExactText(first);
    t1.value = first;
    // Copied from the first term for its kind; the text and value are then replaced.
    Step t2 = t1;
    t2.text = "− a12·a21 = −" + Factor(a[0][1]) + "·" + Factor(a[1][0]) + " = " +
              ExactText(mpq_class(-second));
    // Stored with its sign, so the values of the two terms add up to the determinant.
    t2.value = -second;
    d.steps.push_back(t1);
    d.steps.push_back(t2);
    d.steps.push_back(Note("det A = " + ExactText(first - second)));
    return d;
  }
  d.steps.push_back(Note(Say(said::kExpandAlongFirstRow)));
  mpq_class sum = 0;
  std::string sum_text;
  for (int c = 0; c < n; ++c) {
    const Matrix minor = WithoutRowAndColumn(a, 0, c);
    const mpq_class minor_value = ExpandedDeterminant(minor);
    const int sign = c % 2 == 0 ? 1 : -1;
    Step term;
    term.kind = Step::Kind::kTerm;
    // The value already carries the sign of its position, which is why the sum below is a plain
    // addition. For rows 1 2 3, 4 5 6, 7 8 9 the minors are -3, -6, -3, the terms -3, 12, -9, and
    // the last note ends "(-3) + 12 + (-9) = 0".
    term.value = a[0][c] * minor_value * sign;
    term.text = std::string(sign > 0 ? "+" : "−") + " " + Entry("a", 0, c) + "·M1" +
                std::to_string(c + 1) + " = " + (sign > 0 ? "" : "−") + Factor(a[0][c]) + "·" +
                Factor(minor_value) + " = " + ExactText(term.value);
    d.steps.push_back(Shown(minor, "M1" + std::to_string(c + 1) + " = det"));
    d.steps.push_back(Note("M1" + std::to_string(c + 1) + " = " + ExactText(minor_value)));
    // Copied rather than moved, because the value is read again for the sum.
    d.steps.push_back(term);
    sum += term.value;
    sum_text += (c == 0 ? "" : " + ") + Factor(term.value);
  }
  d.steps.push_back(Note("det A = " + sum_text + " = " + ExactText(sum)));
  return d;
}

namespace {

// A derivation's row operations as they are applied: each listed with the matrix it gives
// (when small enough) up to kMostOperations, the rest counted; a stop asked for is honoured
// before each.
class Listing {
 public:
  // Keeps references to the derivation and the matrix, so both must outlive the listing, and the
  // caller sees the matrix change with each operation applied.
  Listing(Derivation& d, Matrix& m, int bar, Watch watch)
      : d_(d), m_(m), bar_(bar), watch_(watch) {}
  void Apply(const RowOperation& op) {
    // Checked before the matrix is touched. The exception leaves the reduction altogether, so the
    // caller gets no half-finished derivation. Relaxed order is enough because the flag guards no
    // other data.
    if (watch_.stop != nullptr && watch_.stop->load(std::memory_order_relaxed)) throw Stopped{};
    // Applied even when the list is full: the limit shortens what is shown, never the calculation,
    // and the outcome depends on every operation.
    op.ApplyTo(m_);
    if (listed_ == kMostOperations) {
      ++d_.operations_left_out;
      return;
    }
    ++listed_;
    Step step;
    step.kind = Step::Kind::kOperation;
    step.text = op.Text();
    step.operation = op;
    step.bar = bar_;
    // A larger matrix is left out of the step, which then has its text and operation only; this
    // saves a full copy per operation.
    if (Small(m_)) step.matrix = m_;
    d_.steps.push_back(std::move(step));
  }
  // Progress for a watching thread, counted in finished pivot columns; without a counter nothing
  // happens.
  void ColumnDone() {
    if (watch_.done != nullptr) watch_.done->fetch_add(1, std::memory_order_relaxed);
  }
  // Called once after the last operation and before the outcome is shown, so that the note on
  // left-out operations stands between the list and the result. Says nothing when all were listed.
  void End() {
    if (d_.operations_left_out > 0)
      d_.steps.push_back(Note(Say(said::kOperationsLeftOut, {d_.operations_left_out})));
  }
  // Copies the working matrix as it stands now, whatever its size: the size limit holds for the
  // listed operations only, so the start and outcome can be shown in full.
  Step Current(std::string text) const {
    Step step = Shown(m_, std::move(text));
    step.bar = bar_;
    return step;
  }

 private:
  Derivation& d_;
  Matrix& m_;
  int bar_;
  Watch watch_;
  int listed_ = 0;
};

// The determinant by elimination below the diagonal: replacements leave it as it is, a swap
// changes its sign; the triangular matrix's diagonal is then the determinant.
Derivation Elimination(const Matrix& a, Watch watch) {
  const int n = static_cast<int>(a.size());
  Matrix m = a;
  Derivation d;
  d.title = Say(said::kDeterminantOfOrder, {n});
  d.steps.push_back(Shown(a, "A ="));
  d.steps.push_back(Note(Say(said::kToTriangular)));
  // Works on the copy m with no dividing bar (-1); a itself stays unchanged.
  Listing listing(d, m, -1, watch);
  int swaps = 0;
  for (int c = 0; c < n; ++c) {
    // The first non-zero entry at or below the diagonal will do: the numbers are exact, so there
    // is no rounding error to keep down by choosing the largest.
    int p = c;
    while (p < n && m[p][c] == 0) ++p;
    // No pivot means a zero on the diagonal of the triangular form, so the determinant is 0 and
    // the remaining columns need no work. The listing is closed here too, since this return skips
    // the common ending.
    if (p == n) {
      listing.End();
      d.steps.push_back(listing.Current(Say(said::kZerosInColumn, {c + 1})));
      d.steps.push_back(Note(Say(said::kNoPivotInColumn, {c + 1})));
      return d;
    }
    if (p != c) {
      listing.Apply({RowOperation::Kind::kSwap, c, p, 0});
      ++swaps;
      d.steps.push_back(Note(Say(said::kSwapChangesSign)));
    }
    // Only rows below the pivot are cleared, and the pivot is not scaled to 1, because scaling
    // would change the determinant. With pivot 2 and entry 6 the factor is -3. It is made a number
    // of its own before the row it comes from changes.
    for (int i = c + 1; i < n; ++i)
      if (m[i][c] != 0)
        listing.Apply({RowOperation::Kind::kAdd, i, c, mpq_class(-m[i][c] / m[c][c])});
    listing.ColumnDone();
  }
  listing.End();
  d.steps.push_back(listing.Current(Say(said::kTriangularForm)));
  // Starts from the sign of the swaps, then takes in the diagonal. Rows 0 2 and 3 4 need one swap,
  // giving the diagonal 3, 2 and "det A = (−1)^1 · 3 · 2 = -6".
  mpq_class det = swaps % 2 == 0 ? 1 : -1;
  std::string line = "det A = ";
  if (swaps > 0) line += "(−1)^" + std::to_string(swaps) + " · ";
  for (int i = 0; i < n; ++i) {
    det *= m[i][i];
    line += (i == 0 ? "" : " · ") + Factor(m[i][i]);
  }
  d.steps.push_back(Note(line + " = " + ExactText(det)));
  return d;
}

// "x1 = 3 − 2·x2 + x4": a leading unknown from its row of the reduced form.
std::string Unknown(int pivot, const std::vector<mpq_class>& row,
                    const std::vector<bool>& is_pivot) {
  const int unknowns = static_cast<int>(is_pivot.size());
  std::string terms;
  for (int c = 0; c < unknowns; ++c) {
    // In the reduced form the row holds 1 in its own pivot column and 0 in the other pivot
    // columns, so only free unknowns can appear on the right.
    if (is_pivot[c] || row[c] == 0) continue;
    // x = b - sum a_c x_c: each free term with the opposite sign of its entry.
    const bool minus = row[c] > 0;
    const mpq_class size = abs(row[c]);
    const std::string term = (size == 1 ? "" : ExactText(size) + "·") + "x" + std::to_string(c + 1);
    // The first term gets a tight sign, or none, when no constant stands before it: the row 1 2 0
    // -1 | 0 reads "x1 = −2·x2 + x4", and with 3 on the right "x1 = 3 − 2·x2 + x4".
    terms += terms.empty() && row[unknowns] == 0 ? (minus ? "−" + term : term)
                                                 : (minus ? " − " : " + ") + term;
  }
  // A zero constant is written only when there are no terms either, so the line reads "x1 = 0" and
  // not "x1 = ".
  const std::string constant = row[unknowns] != 0 || terms.empty() ? ExactText(row[unknowns]) : "";
  return "x" + std::to_string(pivot + 1) + " = " + constant + terms;
}

}  // namespace

// Estimates the time from the shape and the average length of the entries, without reducing
// anything. The work grows with the cube of the pivot count, times the width and the digits, so
// doubling a square matrix's order at equal digits costs about sixteen times as much.
double ReductionSeconds(const Matrix& a, Purpose purpose) {
  // Measured on the development machine: a 50 x 50 reduced form of 15-digit texts in 0.75 s,
  // its inverse in 2.1 s, its determinant in 0.34 s.
  constexpr double kCost = 1e-8;
  const double rows = static_cast<double>(a.size());
  const double cols = a.empty() ? 0 : static_cast<double>(a[0].size());
  double bits = 0;
  for (const auto& row : a)
    for (const mpq_class& x : row)
      bits += static_cast<double>(mpz_sizeinbase(x.get_num_mpz_t(), 2) +
                                  mpz_sizeinbase(x.get_den_mpz_t(), 2));
  // Turns bits into decimal digits (log10 of 2 is 0.30103), numerator and denominator together,
  // averaged over the entries. The lower bounds of 1 avoid dividing by zero for an empty matrix
  // and keep very short entries from making the estimate vanish.
  const double digits = std::max(1.0, bits * 0.30103 / std::max(1.0, rows * cols));
  const double pivots = std::min(rows, cols);
  // The inverse carries the unit matrix along, so its rows are longer by the number of rows.
  const double width = cols + (purpose == Purpose::kInverse ? rows : 0);
  const double share = purpose == Purpose::kDeterminant ? 0.45 : 1.0;
  return kCost * share * pivots * pivots * width * pivots * digits;
}

// For callers that want to be able to stop the work but follow no progress.
Derivation RowReduction(const Matrix& a, Purpose purpose, const std::atomic<bool>* stop) {
  return RowReduction(a, purpose, Watch{stop, nullptr});
}

// The basis a space's derivation ends with, read from the reduced form.
void SpaceSteps(Derivation& d, const Matrix& a, const Matrix& reduced,
                const std::vector<int>& pivots, Purpose purpose);

Derivation RowReduction(const Matrix& a, Purpose purpose, Watch watch) {
  // The determinant has its own routine because the scaling used below would alter it.
  if (purpose == Purpose::kDeterminant) return Elimination(a, watch);
  const int rows = static_cast<int>(a.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(a[0].size());
  Matrix m = a;
  // The inverse reduces [A | E]; pivots are sought in A's columns only, and a system's in its
  // unknowns' and b's alike (a pivot in b's column is the contradiction 0 = 1).
  if (purpose == Purpose::kInverse)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < rows; ++c) m[r].push_back(r == c ? 1 : 0);
  const int pivot_cols = cols;
  // The index of the first column right of the bar: 3 for a 3 x 3 inverse and also for a 3 x 4
  // system with b last; -1 where the matrix has no second part.
  const int bar = purpose == Purpose::kInverse ? cols : purpose == Purpose::kSolve ? cols - 1 : -1;
  Derivation d;
  switch (purpose) {
    case Purpose::kRank:
      d.title = Say(said::kRankTitle);
      break;
    case Purpose::kReducedForm:
      d.title = Say(said::kReducedFormTitle);
      break;
    case Purpose::kSolve:
      d.title = Say(said::kSolveTitle);
      break;
    case Purpose::kDeterminant:
    case Purpose::kInverse:
      d.title = Say(said::kInverseTitle);
      break;
    case Purpose::kNullSpace:
      d.title = Say(said::kNullSpaceTitle);
      break;
    case Purpose::kColumnSpace:
      d.title = Say(said::kColumnSpaceTitle);
      break;
    case Purpose::kRowSpace:
      d.title = Say(said::kRowSpaceTitle);
      break;
  }
  Listing listing(d, m, bar, watch);
  d.steps.push_back(listing.Current(purpose == Purpose::kInverse ? "[A | E] ="
                                    : purpose == Purpose::kSolve ? "[A | b] ="
                                                                 : "A ="));
  // Which equation of the input each row now holds, through the swaps.
  std::vector<int> equation(rows);
  // Must be swapped together with the rows of m, so that a contradiction can be traced to an
  // equation as it was entered.
  for (int r = 0; r < rows; ++r) equation[r] = r;
  std::vector<int> pivots;
  // c moves on every turn, r only when a pivot was found. Rows 1 2 3 and 2 4 7: column 1 gives a
  // pivot and leaves 0 0 1 below, column 2 has none for row 2, column 3 gives the next, so pivots
  // is {0, 2}.
  for (int c = 0, r = 0; c < pivot_cols && r < rows; ++c) {
    int p = r;
    while (p < rows && m[p][c] == 0) ++p;
    // The column stays without a pivot and the same row is tried on the next column; such columns
    // are the free unknowns later on.
    if (p == rows) continue;
    if (p != r) {
      listing.Apply({RowOperation::Kind::kSwap, r, p, 0});
      std::swap(equation[r], equation[p]);
    }
    // Scaling comes before clearing: with the pivot at 1, the factor for another row is just its
    // entry negated.
    if (m[r][c] != 1) listing.Apply({RowOperation::Kind::kScale, r, r, mpq_class(1 / m[r][c])});
    // Rows above the pivot are cleared as well as those below, which makes the form reduced and
    // lets each unknown be read from a single row.
    for (int i = 0; i < rows; ++i)
      if (i != r && m[i][c] != 0)
        listing.Apply({RowOperation::Kind::kAdd, i, r, mpq_class(-m[i][c])});
    // Columns are added in rising order, one per row, so pivots[i] is the pivot column of row i.
    // The readings below depend on both facts.
    pivots.push_back(c);
    listing.ColumnDone();
    ++r;
  }
  listing.End();
  const int rank = static_cast<int>(pivots.size());
  d.steps.push_back(listing.Current(Say(said::kOutcome)));
  switch (purpose) {
    case Purpose::kRank:
      d.steps.push_back(Note(Say(said::kPivotsAndRank, {rank})));
      break;
    case Purpose::kReducedForm:
      d.steps.push_back(Note(Say(said::kReducedFormReached)));
      break;
    case Purpose::kNullSpace:
    case Purpose::kColumnSpace:
    case Purpose::kRowSpace:
      SpaceSteps(d, a, m, pivots, purpose);
      break;
    case Purpose::kDeterminant:
      break;
    case Purpose::kInverse:
      // The matrix is square here, so fewer pivots than rows leaves the left half with a zero row,
      // the first of them being row rank + 1 in one-based counting.
      if (rank < rows) {
        d.steps.push_back(
            Note(Say(said::kZeroRowOfLeftHalf, {rank + 1, rank, rows, Say(said::kNoInverseNote)})));
      } else {
        Matrix inverse;
        // The left half is now the unit matrix, so the entries from column cols onward are the
        // inverse.
        for (const auto& line : m) inverse.emplace_back(line.begin() + cols, line.end());
        d.steps.push_back(Shown(inverse, Say(said::kInverseIsRightHalf)));
      }
      break;
    case Purpose::kSolve: {
      const int unknowns = cols - 1;
      // Pivots rise from left to right, so one in b's column can only be the last. Its row, rank -
      // 1, says 0 = 1, and no unknowns are listed.
      if (!pivots.empty() && pivots.back() == unknowns) {
        d.steps.push_back(Note(Say(said::kContradiction, {rank})));
        // For x1 + x2 = 2 and x1 + x2 = 3 the second row becomes 0 0 | 1, and the note names
        // equation 2.
        d.steps.push_back(Note(Say(said::kContradictionFrom, {equation[rank - 1] + 1})));
        break;
      }
      std::vector<bool> is_pivot(unknowns, false);
      for (const int c : pivots) is_pivot[c] = true;
      std::string pivot_names, free_names;
      std::vector<int> free;
      for (int c = 0; c < unknowns; ++c) {
        (is_pivot[c] ? pivot_names : free_names) += " x" + std::to_string(c + 1);
        if (!is_pivot[c]) free.push_back(c);
      }
      d.steps.push_back(Note(Say(said::kPivotUnknowns, {pivot_names})));
      if (free_names.empty()) {
        d.steps.push_back(Note(Say(said::kNoFreeUnknowns)));
      } else {
        d.steps.push_back(Note(Say(said::kFreeUnknowns, {free_names})));
      }
      // Row i belongs to pivots[i]; rows from rank on are all zero and say nothing.
      for (int i = 0; i < rank; ++i) d.steps.push_back(Note(Unknown(pivots[i], m[i], is_pivot)));
      if (!free.empty()) {
        // The result grid's columns, as the status line names them.
        d.steps.push_back(Note(algebra::InfinitelyManySolutions(free)));
        d.steps.push_back(Note(Say(said::kParticularMeaning)));
        // Numbering starts at 2 for the first free unknown: with x2 and x4 free, the notes pair
        // column 2 with x2 and column 3 with x4.
        for (std::size_t f = 0; f < free.size(); ++f)
          d.steps.push_back(Note(Say(said::kFreeColumnMeaning, {f + 2, free[f] + 1})));
      }
      break;
    }
  }
  return d;
}

void SpaceSteps(Derivation& d, const Matrix& a, const Matrix& reduced,
                const std::vector<int>& pivots, Purpose purpose) {
  const int cols = a.empty() ? 0 : static_cast<int>(a[0].size());
  const int rank = static_cast<int>(pivots.size());
  std::string pivot_list;
  for (const int c : pivots) pivot_list += (pivot_list.empty() ? "" : ", ") + std::to_string(c + 1);
  // Row operations do not change the row space, so the non-zero rows of the matrix already shown
  // are its basis and the rank is enough to point at them.
  if (purpose == Purpose::kRowSpace) {
    d.steps.push_back(Note(Say(said::kRowSpaceRead, {rank})));
    return;
  }
  if (purpose == Purpose::kColumnSpace) {
    if (rank == 0) {
      d.steps.push_back(Note(Say(said::kNoPivotColumns)));
      return;
    }
    d.steps.push_back(Note(Say(said::kPivotColumns, {pivot_list})));
    // The columns are picked from the original matrix, not the reduced one: row operations keep
    // the dependencies between columns but change the space they span.
    Matrix picked(a.size());
    for (std::size_t r = 0; r < a.size(); ++r)
      for (const int c : pivots) picked[r].push_back(a[r][c]);
    d.steps.push_back(Shown(std::move(picked), Say(said::kColumnSpaceRead, {pivot_list})));
    return;
  }
  // The null space: each free unknown a parameter, the pivot unknowns read from their rows.
  std::vector<bool> is_pivot(cols, false);
  for (const int c : pivots) is_pivot[c] = true;
  std::vector<int> free;
  for (int c = 0; c < cols; ++c)
    if (!is_pivot[c]) free.push_back(c);
  // With a pivot in each column no unknown can be chosen freely, so the zero vector is the only
  // solution.
  if (free.empty()) {
    d.steps.push_back(Note(Say(said::kNullSpaceOnlyZero)));
    return;
  }
  std::string parameters, vectors;
  for (std::size_t k = 0; k < free.size(); ++k) {
    parameters += (k == 0 ? "" : ", ") + std::string("x") + std::to_string(free[k] + 1) + " = t" +
                  std::to_string(k + 1);
    std::string v;
    for (int c = 0; c < cols; ++c) {
      // One vector per free unknown: that unknown is 1, the other free ones stay 0, and a pivot
      // unknown is minus the entry of its row in the free column. The reduced rows 1 2 0 and 0 0 1
      // give "x2 = t1: v1 = (-2, 1, 0)".
      mpq_class x = 0;
      if (c == free[k]) x = 1;
      for (int i = 0; i < rank; ++i)
        if (pivots[i] == c) x = -reduced[i][free[k]];
      v += (c == 0 ? "" : ", ") + ExactText(x);
    }
    vectors += (k == 0 ? "" : ", ") + std::string("v") + std::to_string(k + 1) + " = (" + v + ")";
  }
  d.steps.push_back(Note(parameters + ": " + vectors));
}

// The two vectors are walked together by the length of the row, so the column must be at least as
// long. Row (1, -2) and column (3, 4) give the terms 3 and -8 and the sum "3 + (-8) = -5".
Derivation ProductEntry(const std::vector<mpq_class>& row, const std::vector<mpq_class>& column,
                        int r, int c) {
  Derivation d;
  d.title = Say(said::kProductEntryTitle, {r + 1, c + 1});
  mpq_class sum = 0;
  std::string sum_text;
  for (std::size_t k = 0; k < row.size(); ++k) {
    Step term;
    term.kind = Step::Kind::kTerm;
    term.value = row[k] * column[k];
    term.text = Factor(row[k]) + "·" + Factor(column[k]) + " = " + ExactText(term.value);
    d.steps.push_back(term);
    sum += term.value;
    sum_text += (k == 0 ? "" : " + ") + Factor(term.value);
  }
  d.steps.push_back(Note(Say(said::kSumOfTerms, {sum_text + " = " + ExactText(sum)})));
  return d;
}

// A cofactor's derivation includes the steps of its minor and adds the sign rule; the values the
// helpers return are not needed, as the steps already hold them.
Derivation MinorEntry(const Matrix& a, int r, int c, bool cofactor) {
  Derivation d;
  const std::string at = std::to_string(r + 1) + std::to_string(c + 1);
  if (!cofactor) {
    d.title = Say(said::kMinorTitle, {at});
    MinorSteps(d, a, r, c, "M" + at);
    return d;
  }
  d.title = Say(said::kCofactorTitle, {at});
  CofactorSteps(d, a, r, c);
  return d;
}

Derivation InverseEntry(const Matrix& a, int r, int c) {
  Derivation d;
  d.title =
      Say(said::kInverseEntryTitle, {r + 1, c + 1, std::to_string(c + 1) + std::to_string(r + 1)});
  d.steps.push_back(Shown(a, "A ="));
  std::string line;
  const mpq_class det = ExpandedLine(a, line);
  d.steps.push_back(Note("det A = " + line));
  // Returning here keeps the division by the determinant below from ever meeting a zero.
  if (det == 0) {
    d.steps.push_back(Note(Say(said::kZeroDeterminantNoInverse)));
    return d;
  }
  // The adjugate's entry (r, c) is the cofactor of entry (c, r).
  const mpq_class cofactor = CofactorSteps(d, a, c, r);
  // For rows 1 2 and 3 4, entry (1, 2) uses the cofactor A21 = −2 and the determinant -2, so the
  // line ends "A21 / det A = -2 / (-2) = 1".
  d.steps.push_back(Note("A⁻¹ (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) + ") = A" +
                         std::to_string(c + 1) + std::to_string(r + 1) +
                         " / det A = " + ExactText(cofactor) + " / " + Factor(det) + " = " +
                         ExactText(mpq_class(cofactor / det))));
  return d;
}

}  // namespace linearium::derivation
