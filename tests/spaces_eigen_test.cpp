// The spaces of a matrix, its trace, characteristic polynomial, eigenvalues and eigenvectors,
// checked against what defines them rather than against the code's own steps: A v = 0 for a
// null space vector and n − rank of them, A v = λ v exactly, det(λE − A) at integer points by
// exact determinants, correctly rounded irrational eigenvalues against MPFR, and the sum and
// product of the eigenvalues against the trace and the determinant.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <map>
#include <random>

#include "algebra/algebra.h"
#include "algebra/operations.h"
#include "derivation/result_cell.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "test_support.h"

namespace linearium {
namespace {

using testing::Rows;
using Matrix = std::vector<std::vector<mpq_class>>;

// Run loads the rows into the workspace, runs the command on them, and leaves the outcome in ws:
// the matrix in StringGrid2, the status in Memo1. A later Run in the same test works on the same
// ws, so a test copies out what it needs with Exact() or At() before it runs the next command.
struct Spaces : testing::StartedWorkspace {
  void Run(AlgebraCommand command, const Rows& rows) {
    testing::SetData(ws, rows);
    RunAlgebraCommand(ws, command);
  }
  // The result grid's exact values, row by row.
  Matrix Exact() const {
    const CellGrid& out = ws.StringGrid2;
    Matrix m(out.RowCount(), std::vector<mpq_class>(out.ColCount()));
    for (int r = 0; r < out.RowCount(); ++r)
      for (int c = 0; c < out.ColCount(); ++c) {
        // The type needs its namespace here, because inside the fixture the plain name Exact means
        // the method.
        const linearium::Exact exact = CellExact(out, c, r);
        // EXPECT and not ASSERT: gtest's ASSERT macros return void, and this method returns a
        // matrix. A cell without a known value fails the test and the copying goes on.
        EXPECT_TRUE(exact.Known()) << r << ", " << c;
        m[r][c] = exact.value;
      }
    return m;
  }
  // This reads the text of the cell, not the stored exact value, so it is no more precise than the
  // digits shown, and comparisons made with it need a tolerance. The arguments are row, column,
  // while Cells takes column, row.
  long double At(int r, int c) const { return std::stold(std::string(ws.StringGrid2.Cells(c, r))); }
};

// The texts go to GMP's rational constructor, which takes "-8" or "3/4" but throws
// std::invalid_argument on a decimal such as "1.5". Data with decimals has to be read by
// ExactOfText instead.
Matrix Of(const Rows& rows) {
  Matrix m;
  for (const auto& row : rows) {
    m.emplace_back();
    for (const std::string& text : row) m.back().emplace_back(text);
  }
  return m;
}

Rows RandomRows(std::mt19937& random, int rows, int cols, int rank) {
  // A product of rows x rank and rank x cols integer matrices: rank at most `rank`.
  std::uniform_int_distribution<int> digit(-4, 4);
  std::vector<std::vector<int>> left(rows, std::vector<int>(rank)),
      right(rank, std::vector<int>(cols));
  for (auto& row : left)
    for (int& x : row) x = digit(random);
  for (auto& row : right)
    for (int& x : row) x = digit(random);
  Rows out(rows, std::vector<std::string>(cols));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // With rank 0 the inner loop never runs and the sum stays 0, which gives the zero matrix.
      // With rank 3 an entry is at most 3 · 4 · 4 = 48 in absolute value.
      int sum = 0;
      for (int k = 0; k < rank; ++k) sum += left[r][k] * right[k][c];
      out[r][c] = std::to_string(sum);
    }
  return out;
}

// Gauss-Jordan elimination in exact rationals, so a zero test is a real zero test. `rank` is both
// the count of pivots found and the row the next pivot moves to. The matrix must have at least one
// row, since the column count comes from m[0].
int RankOf(const Matrix& a) {
  Matrix m = a;
  const int rows = static_cast<int>(m.size()), cols = static_cast<int>(m[0].size());
  int rank = 0;
  for (int c = 0; c < cols && rank < rows; ++c) {
    int p = rank;
    while (p < rows && m[p][c] == 0) ++p;
    // A column with no pivot at or below row `rank` is passed over and `rank` stays, so the next
    // column looks in the same rows.
    if (p == rows) continue;
    std::swap(m[p], m[rank]);
    for (int r = 0; r < rows; ++r)
      if (r != rank && m[r][c] != 0) {
        // The factor is taken before the row changes: the loop below turns m[r][c] into 0 at k =
        // c, and the columns after it still need the old quotient.
        const mpq_class f = m[r][c] / m[rank][c];
        for (int k = 0; k < cols; ++k) m[r][k] -= f * m[rank][k];
      }
    ++rank;
  }
  return rank;
}

// Takes its matrix by value because the elimination overwrites it. The determinant is the product
// of the pivots, with its sign turned at each row swap: for {{0, 1}, {1, 0}} one swap and two
// pivots of 1 give -1.
mpq_class Det(Matrix m) {
  const int n = static_cast<int>(m.size());
  mpq_class det = 1;
  for (int c = 0; c < n; ++c) {
    int p = c;
    while (p < n && m[p][c] == 0) ++p;
    // No pivot in this column means that the columns are dependent, so the determinant is 0 and
    // the division by m[c][c] below is never reached with a zero.
    if (p == n) return 0;
    if (p != c) {
      std::swap(m[p], m[c]);
      det = -det;
    }
    det *= m[c][c];
    for (int r = c + 1; r < n; ++r) {
      const mpq_class f = m[r][c] / m[c][c];
      for (int k = c; k < n; ++k) m[r][k] -= f * m[c][k];
    }
  }
  return det;
}

TEST_F(Spaces, NullSpaceVectorsSolveAxZeroAndCountNMinusRank) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 40; ++trial) {
    // The shapes run over 1 to 5 rows and 1 to 6 columns with a requested rank of 0 to 3, so zero,
    // wide and tall matrices all occur. Trial 7, for one, is 3 x 2 with rank 3 requested, more
    // than the shape allows.
    const int rows = 1 + trial % 5, cols = 1 + (trial / 5) % 6, rank = trial % 4;
    const Rows data = RandomRows(random, rows, cols, std::max(rank, 0));
    SCOPED_TRACE(trial);
    Run(AlgebraCommand::kNullSpace, data);
    const Matrix a = Of(data), basis = Exact();
    // The rank is measured on the data and not taken from `rank`, which is just an upper bound:
    // the shape or an unlucky draw can make it smaller.
    const int expected = cols - RankOf(a);
    ASSERT_EQ(static_cast<int>(basis.size()), cols);
    // A null space of dimension 0 is written as a single column of zeros, not as an empty grid.
    // The checks below would count that column as a basis vector, so this case ends here.
    if (expected == 0) {
      EXPECT_EQ(ws.Memo1.text, "Ядро нулевое: только x = 0");
      ASSERT_EQ(basis[0].size(), 1u);
      for (const auto& row : basis) EXPECT_EQ(row[0], 0);
      continue;
    }
    EXPECT_EQ(ws.Memo1.text, "Ядро: размерность " + std::to_string(expected));
    ASSERT_EQ(static_cast<int>(basis[0].size()), expected);
    for (int k = 0; k < expected; ++k)
      for (int r = 0; r < rows; ++r) {
        mpq_class sum = 0;
        // Basis vectors are the columns of the result, so vector k is basis[0..cols-1][k] and this
        // is row r of A times that vector.
        for (int c = 0; c < cols; ++c) sum += a[r][c] * basis[c][k];
        EXPECT_EQ(sum, 0) << "vector " << k << ", row " << r;
      }
    // Independent: the basis itself has full column rank.
    EXPECT_EQ(RankOf(basis), expected);
  }
}

TEST_F(Spaces, ColumnAndRowSpacesArePivotColumnsAndReducedRows) {
  // Column 2 is twice column 1, so the pivots are in columns 1 and 3. The basis is made of those
  // columns of the matrix as typed, not of its reduced form.
  Run(AlgebraCommand::kColumnSpace, {{"1", "2", "3"}, {"2", "4", "7"}});
  EXPECT_EQ(ws.Memo1.text, "Образ: размерность 2 (столбцы 1, 3)");
  EXPECT_EQ(Exact(), Of({{"1", "3"}, {"2", "7"}}));
  EXPECT_EQ(ws.result_column_labels, (std::vector<std::string>{"столбец 1", "столбец 3"}));
  // Row 3 is the sum of rows 1 and 2. The reduction leaves two nonzero rows, and the zero row is
  // not part of the result.
  Run(AlgebraCommand::kRowSpace, {{"1", "2", "3"}, {"2", "4", "7"}, {"3", "6", "10"}});
  EXPECT_EQ(ws.Memo1.text, "Пространство строк: размерность 2");
  EXPECT_EQ(Exact(), Of({{"1", "2", "0"}, {"0", "0", "1"}}));
  Run(AlgebraCommand::kColumnSpace, {{"0", "0"}, {"0", "0"}});
  EXPECT_EQ(ws.Memo1.text, "Образ: размерность 0 (столбцы )");
  // Random matrices: as many columns as the rank, each a column of A, spanning A's columns.
  std::mt19937 random(9);
  for (int trial = 0; trial < 20; ++trial) {
    const Rows data = RandomRows(random, 4, 5, trial % 4 + 1);
    Run(AlgebraCommand::kColumnSpace, data);
    const Matrix a = Of(data), basis = Exact();
    const int rank = RankOf(a);
    // Random factors can multiply to the zero matrix even with a rank of 1 or more requested.
    // There is then no basis column to count.
    if (rank == 0) continue;
    ASSERT_EQ(static_cast<int>(basis[0].size()), rank);
    Matrix together = basis;
    // A's columns are put beside the basis. If the rank of the wider matrix is still `rank`, A's
    // columns add no direction, so the basis spans them all.
    for (int r = 0; r < 4; ++r) together[r].insert(together[r].end(), a[r].begin(), a[r].end());
    EXPECT_EQ(RankOf(together), rank);
    EXPECT_EQ(RankOf(basis), rank);
  }
}

// "Ход решения" of a space: the reduction to the reduced form, then the basis read off it.
TEST_F(Spaces, DerivationsReadTheBasisOffTheReducedForm) {
  // Subtracting twice row 1 from row 2 leaves (0, 0, 1, 2), so x1 = -2·x2 - x4 and x3 = -2·x4.
  // With x2 = t1 and x4 = t2 free, the vectors are (-2, 1, 0, 0) and (-1, 0, -2, 1), the ones
  // expected below.
  const Rows data = {{"1", "2", "0", "1"}, {"2", "4", "1", "4"}};
  // Runs the command and returns the title with the texts of the last two steps, where the basis
  // is read off. The derivation must have at least two steps. The strings are copied, so they
  // outlive the explainer, which is local to the lambda.
  auto last_lines = [&](AlgebraCommand command) {
    Run(command, data);
    derivation::ResultExplainer explainer;
    const derivation::Explanation shown = explainer.Explain(ws.StringGrid2, 0, 0);
    EXPECT_TRUE(shown.derivation);
    const derivation::Derivation& d = *shown.derivation;
    std::vector<std::string> notes;
    for (const derivation::Step& step : d.steps) notes.push_back(step.text);
    return std::pair{d.title, std::vector<std::string>(notes.end() - 2, notes.end())};
  };
  auto [title, lines] = last_lines(AlgebraCommand::kNullSpace);
  EXPECT_EQ(title, "Базис ядра");
  EXPECT_EQ(lines[1], "x2 = t1, x4 = t2: v1 = (-2, 1, 0, 0), v2 = (-1, 0, -2, 1)");
  std::tie(title, lines) = last_lines(AlgebraCommand::kColumnSpace);
  EXPECT_EQ(title, "Базис столбцов");
  EXPECT_EQ(lines[0], "Ведущие столбцы: 1, 3");
  EXPECT_EQ(lines[1], "Базис образа — столбцы 1, 3 исходной матрицы:");
  std::tie(title, lines) = last_lines(AlgebraCommand::kRowSpace);
  EXPECT_EQ(title, "Базис строк");
  EXPECT_EQ(lines[1], "Ненулевые строки приведённого вида (их 2) — базис пространства строк");
}

// "Ход решения" of the eigen commands: det(λE − A) by its minors, the factors and their roots,
// the null space of A − λE for each eigenvalue, and P and D checked.
TEST_F(Spaces, EigenDerivationsFactorAndCheck) {
  // Gives the title first and then the text of each step, so front() is the title and has() can
  // look for a step wherever it stands. An explanation without a derivation gives an empty list.
  auto notes = [&](AlgebraCommand command, const Rows& data) {
    Run(command, data);
    derivation::ResultExplainer explainer;
    const derivation::Explanation shown = explainer.Explain(ws.StringGrid2, 0, 0);
    std::vector<std::string> lines;
    if (!shown.derivation) return lines;
    lines.push_back(shown.derivation->title);
    for (const derivation::Step& step : shown.derivation->steps) lines.push_back(step.text);
    return lines;
  };
  auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The first row of λE − A is (λ − 1, 0, 0), so the expansion along it keeps just M11 = (λ − 2)(λ
  // − 3) = λ² − 5λ + 6. Times λ − 1 this is λ³ − 6λ² + 11λ − 6.
  const Rows triangular = {{"1", "0", "0"}, {"5", "2", "0"}, {"7", "8", "3"}};
  std::vector<std::string> lines = notes(AlgebraCommand::kCharacteristic, triangular);
  EXPECT_EQ(lines.front(), "Характеристический многочлен");
  EXPECT_TRUE(has(lines, "M11 = λ² − 5λ + 6")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "det(λE − A) = (λ − 1)·M11 − 0·M12 + 0·M13 = λ³ − 6λ² + 11λ − 6"))
      << ::testing::PrintToString(lines);
  lines = notes(AlgebraCommand::kEigenvalues, {{"1", "1"}, {"1", "0"}});
  EXPECT_EQ(lines.front(), "Собственные значения");
  EXPECT_TRUE(has(lines,
                  "Множитель λ² − λ − 1: D = 5, λ = (1 ± √5) / 2, то есть "
                  "-0.618033988749895, 1.61803398874989"))
      << ::testing::PrintToString(lines);
  lines = notes(AlgebraCommand::kEigenvalues, triangular);
  EXPECT_TRUE(has(lines, "Множитель λ − 2: λ = 2, кратность 1")) << ::testing::PrintToString(lines);
  lines = notes(AlgebraCommand::kEigenvectors, {{"2", "0"}, {"1", "3"}});
  EXPECT_EQ(lines.front(), "Собственные векторы");
  EXPECT_TRUE(has(lines, "λ = 2: базис ядра A − λE")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "Проверка: A·P = P·D =")) << ::testing::PrintToString(lines);
  Run(AlgebraCommand::kTrace, {{"3", "7"}, {"3", "-8"}});
  derivation::ResultExplainer explainer;
  EXPECT_EQ(explainer.Explain(ws.StringGrid2, 0, 0).derivation->steps.back().text,
            "tr A = 3 + (-8) = -5");
}

TEST_F(Spaces, TraceAndTheSquareRefusal) {
  Run(AlgebraCommand::kTrace, {{"3", "7"}, {"3", "-8"}});
  EXPECT_EQ(Exact(), Of({{"-5"}}));
  EXPECT_EQ(ws.Memo1.text, "След матрицы: -5");
  for (const AlgebraCommand command :
       {AlgebraCommand::kTrace, AlgebraCommand::kCharacteristic, AlgebraCommand::kEigenvalues,
        AlgebraCommand::kEigenvectors}) {
    // A 2 x 3 matrix has none of these results, so each of the four commands must answer with the
    // refusal in the status.
    Run(command, {{"1", "2", "3"}, {"4", "5", "6"}});
    EXPECT_EQ(ws.Memo1.text, "Матрица не квадратная!");
  }
}

// A^k against k products of A (or of its inverse), both paths; E for k = 0; a singular matrix
// has no negative power.
TEST_F(Spaces, PowersByRepeatedSquaring) {
  // A row of halves: its denominator belongs to the inverse's column, not its row.
  const Rows data = {{"1", "2", "0"}, {"-1.5", "3", "1"}, {"2", "0", "1"}};
  Matrix a(3);
  // The rows of `a` start empty and grow here. ExactOfText reads "-1.5" as exactly -3/2, and the
  // '.' passed to it names the separator these texts use.
  for (int r = 0; r < 3; ++r)
    for (const std::string& text : data[r]) a[r].push_back(ExactOfText(text, '.').value);
  auto product = [](const Matrix& x, const Matrix& y) {
    Matrix out(x.size(), std::vector<mpq_class>(y[0].size()));
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t j = 0; j < y[0].size(); ++j)
        for (std::size_t k = 0; k < y.size(); ++k) out[i][j] += x[i][k] * y[k][j];
    return out;
  };
  // The inverse by Gauss-Jordan on [A | E], checked by its product.
  Matrix inverse(3, std::vector<mpq_class>(3));
  {
    // The left half is reduced to E while the same steps turn the right half into the inverse. The
    // pivot search below has no bound and relies on the matrix being invertible: its determinant
    // is 10.
    Matrix m = a;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i].push_back(i == j ? 1 : 0);
    for (int c = 0; c < 3; ++c) {
      int p = c;
      while (m[p][c] == 0) ++p;
      std::swap(m[p], m[c]);
      const mpq_class pivot = m[c][c];
      for (mpq_class& x : m[c]) x /= pivot;
      for (int r = 0; r < 3; ++r)
        if (r != c) {
          const mpq_class f = m[r][c];
          for (int k = 0; k < 6; ++k) m[r][k] -= f * m[c][k];
        }
    }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) inverse[i][j] = m[i][3 + j];
  }
  // ASSERT, because this inverse is the reference for the negative powers below, and a wrong one
  // would make those comparisons meaningless.
  ASSERT_EQ(product(a, inverse), Of({{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}));
  for (const long k : {0L, 1L, 2L, 5L, 13L, -1L, -4L}) {
    SCOPED_TRACE(k);
    Matrix expected = Of({{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
    // The reference is |k| plain multiplications, with none of the squaring under test. For k = 0
    // the loop does not run and E remains.
    for (long i = 0; i < std::labs(k); ++i) expected = product(expected, k < 0 ? inverse : a);
    testing::SetData(ws, data);
    RunAlgebraCommand(ws, AlgebraCommand::kPower, k);
    EXPECT_EQ(Exact(), expected);
    EXPECT_EQ(ws.Memo1.text, "Матрица в степени " + std::to_string(k));
    // The 80-bit path: within rounding of the exact values.
    AlgebraInput input = ReadAlgebraInput(ws, AlgebraCommand::kPower, k);
    // Dropping the exact input and supplying the plain values, row by row, sends the same power
    // down the rounded path. The entries are integers and -1.5, which a double holds exactly, so
    // any difference comes from the computation.
    input.exact.reset();
    input.values.clear();
    for (const auto& row : a)
      for (const mpq_class& x : row) input.values.push_back(x.get_d());
    const AlgebraResult rounded = ComputeAlgebra(input);
    // The tolerance is relative for large entries and absolute near zero: an expected 0 may be off
    // by 1e-15, an expected 1000 by about 1e-12.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(rounded.values[r * 3 + c], expected[r][c].get_d(),
                    1e-15 * (1 + std::fabs(expected[r][c].get_d())));
  }
  testing::SetData(ws, {{"1", "2"}, {"2", "4"}});
  RunAlgebraCommand(ws, AlgebraCommand::kPower, -2);
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица не существует!");
  // "Ход решения": the squares, then the product the binary digits pick, ending in A^k.
  for (const long k : {5L, -3L}) {
    testing::SetData(ws, data);
    RunAlgebraCommand(ws, AlgebraCommand::kPower, k);
    derivation::ResultExplainer explainer;
    const derivation::Derivation& d = *explainer.Explain(ws.StringGrid2, 0, 0).derivation;
    EXPECT_EQ(d.title, "Степень матрицы A^" + std::to_string(k));
    // 5 is 101 in binary, so the factors are A^1 and A^4. For -3 the digits are those of 3, 11 in
    // binary, and the factors are powers 1 and 2 of the inverse.
    const std::string last = k > 0 ? "A^5 = A^1 · A^4: произведение степеней, которые дают "
                                     "двоичные цифры 5"
                                   : "A^-3 = (A⁻¹)^1 · (A⁻¹)^2: произведение степеней, которые "
                                     "дают двоичные цифры -3";
    EXPECT_EQ(d.steps[d.steps.size() - 2].text, last);
    EXPECT_EQ(d.steps.back().text, "A^" + std::to_string(k) + " =");
    EXPECT_EQ(d.steps.back().matrix, Exact());
  }
}

TEST_F(Spaces, CharacteristicPolynomialAgreesWithDeterminantsAtIntegerPoints) {
  // The coefficients come in one row with the highest power first, so a matrix of order n gives n
  // + 1 of them, beginning with the 1 of λ^n.
  Run(AlgebraCommand::kCharacteristic, {{"1", "0", "0"}, {"5", "2", "0"}, {"7", "8", "3"}});
  EXPECT_EQ(ws.Memo1.text, "λ³ − 6λ² + 11λ − 6");
  EXPECT_EQ(Exact(), Of({{"1", "-6", "11", "-6"}}));
  std::mt19937 random(3);
  for (int n = 1; n <= 6; ++n) {
    const Rows data = RandomRows(random, n, n, n);
    Run(AlgebraCommand::kCharacteristic, data);
    const Matrix a = Of(data), p = Exact();
    ASSERT_EQ(static_cast<int>(p[0].size()), n + 1);
    // Seven points are enough to settle it: two polynomials of degree at most 6 that agree at
    // seven points are the same. Raising n above 6 would need a wider range of λ.
    for (int lambda = -3; lambda <= 3; ++lambda) {
      Matrix m = a;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m[i][j] = (i == j ? lambda : 0) - a[i][j];
      mpq_class value = 0;
      // Horner's rule, which needs the leading coefficient first. For 1, -6, 11, -6 at λ = 2 the
      // value goes 1, -4, 3, 0, and 2 is indeed a root.
      for (int k = 0; k <= n; ++k) value = value * lambda + p[0][k];
      EXPECT_EQ(value, Det(m)) << "n = " << n << ", λ = " << lambda;
    }
  }
}

// The correctly rounded 80-bit value of (a + s√d) / b.
long double Rounded(int a, int s, int d, int b) {
  // The work is done in 512 bits, so the errors of the root, the product, the sum and the quotient
  // lie far below the last bit of the result. d must not be negative and b must not be 0.
  mpfr_t x;
  mpfr_init2(x, 512);
  mpfr_set_si(x, d, MPFR_RNDN);
  mpfr_sqrt(x, x, MPFR_RNDN);
  mpfr_mul_si(x, x, s, MPFR_RNDN);
  mpfr_add_si(x, x, a, MPFR_RNDN);
  mpfr_div_si(x, x, b, MPFR_RNDN);
  // 64 bits is the significand of the 80-bit long double. The rounding that counts takes place in
  // mpfr_set, and mpfr_get_ld then hands over a value that already fits.
  mpfr_t y;
  mpfr_init2(y, 64);
  mpfr_set(y, x, MPFR_RNDN);
  const long double out = mpfr_get_ld(y, MPFR_RNDN);
  mpfr_clear(x);
  mpfr_clear(y);
  return out;
}

TEST_F(Spaces, EigenvaluesOfTextbookMatrices) {
  // Values are compared by position, so their order is checked too: real ones ascending, then a
  // complex pair with the positive imaginary part first. The status counts distinct values, not
  // multiplicities: the triangular case has 2 twice and still reports two real values.
  const struct {
    const char* name;
    Rows rows;
    std::vector<std::vector<long double>> values;  // re, im, multiplicity
    const char* status;
  } cases[] = {
      {"triangular",
       {{"2", "5", "1"}, {"0", "-1", "3"}, {"0", "0", "2"}},
       {{-1, 0, 1}, {2, 0, 2}},
       "Собственные значения: 2 вещественных, 0 комплексных"},
      {"symmetric",
       {{"2", "1"}, {"1", "2"}},
       {{1, 0, 1}, {3, 0, 1}},
       "Собственные значения: 2 вещественных, 0 комплексных"},
      {"rotation",
       {{"0", "-1"}, {"1", "0"}},
       {{0, 1, 1}, {0, -1, 1}},
       "Собственные значения: 0 вещественных, 2 комплексных"},
      {"Jordan block",
       {{"3", "1"}, {"0", "3"}},
       {{3, 0, 2}},
       "Собственные значения: 1 вещественных, 0 комплексных"},
      {"zero",
       {{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
       {{0, 0, 3}},
       "Собственные значения: 1 вещественных, 0 комплексных"},
      {"1 x 1", {{"-7"}}, {{-7, 0, 1}}, "Собственные значения: 1 вещественных, 0 комплексных"},
      {"golden",
       {{"1", "1"}, {"1", "0"}},
       {{Rounded(1, -1, 5, 2), 0, 1}, {Rounded(1, 1, 5, 2), 0, 1}},
       "Собственные значения: 2 вещественных, 0 комплексных"},
      {"1 ± i√2, and 3",
       {{"1", "-2", "0"}, {"1", "1", "0"}, {"0", "0", "3"}},
       {{3, 0, 1}, {1, Rounded(0, 1, 2, 1), 1}, {1, -Rounded(0, 1, 2, 1), 1}},
       "Собственные значения: 1 вещественных, 2 комплексных"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The values as computed, all 64 bits (the cells show 15 digits of them).
    testing::SetData(ws, c.rows);
    const AlgebraResult result = ComputeAlgebra(ReadAlgebraInput(ws, AlgebraCommand::kEigenvalues));
    EXPECT_EQ(result.status, c.status);
    ASSERT_EQ(result.value_rows, static_cast<int>(c.values.size()));
    for (int r = 0; r < result.value_rows; ++r)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(result.values[static_cast<std::size_t>(r) * 3 + k], c.values[r][k])
            << r << ", " << k;
  }
}

TEST_F(Spaces, EigenvaluesSumToTheTraceAndMultiplyToTheDeterminant) {
  std::mt19937 random(11);
  for (int n = 2; n <= 8; ++n) {
    const Rows data = RandomRows(random, n, n, n);
    Run(AlgebraCommand::kEigenvalues, data);
    const Matrix a = Of(data);
    long double sum_re = 0, sum_im = 0;
    std::complex<long double> product = 1;
    int count = 0;
    for (int r = 0; r < ws.StringGrid2.RowCount(); ++r) {
      // A row stands for one distinct value and column 2 holds its multiplicity, so the value
      // enters the sum and the product that many times. The multiplicities must add up to n.
      const int m = static_cast<int>(At(r, 2));
      count += m;
      for (int k = 0; k < m; ++k) {
        sum_re += At(r, 0);
        sum_im += At(r, 1);
        product *= std::complex<long double>(At(r, 0), At(r, 1));
      }
    }
    EXPECT_EQ(count, n);
    mpq_class trace = 0;
    for (int i = 0; i < n; ++i) trace += a[i][i];
    const long double det = Det(a).get_d();
    // At() reads shown digits, so the totals are compared within a tolerance. It is wider for the
    // product, where the relative errors of up to eight factors add up. The imaginary parts must
    // cancel, as the matrix is real and its complex values come in conjugate pairs.
    EXPECT_NEAR(sum_re, trace.get_d(), 1e-12 * (1 + std::fabs(trace.get_d()))) << n;
    EXPECT_NEAR(sum_im, 0, 1e-12) << n;
    EXPECT_NEAR(product.real(), det, 1e-9 * (1 + std::fabs(det))) << n;
  }
}

TEST_F(Spaces, EigenvectorsSatisfyAvEqualsLambdaV) {
  Run(AlgebraCommand::kEigenvectors, {{"2", "0", "0"}, {"1", "3", "0"}, {"0", "0", "3"}});
  EXPECT_EQ(ws.Memo1.text, "Матрица диагонализуема");
  const Matrix a = Of({{"2", "0", "0"}, {"1", "3", "0"}, {"0", "0", "3"}});
  const Matrix v = Exact();
  ASSERT_EQ(v[0].size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // The eigenvalue of column k is taken from its label, past the prefix "λ = ". The length is
    // counted in bytes because λ takes two in UTF-8. The rest must be an integer or a fraction for
    // the rational constructor to take it.
    const mpq_class lambda(ws.result_column_labels[k].substr(std::string("λ = ").size()));
    for (int r = 0; r < 3; ++r) {
      mpq_class av = 0;
      for (int c = 0; c < 3; ++c) av += a[r][c] * v[c][k];
      EXPECT_EQ(av, lambda * v[r][k]) << k;
    }
  }
  Run(AlgebraCommand::kEigenvectors, {{"2", "1"}, {"0", "2"}});
  EXPECT_EQ(ws.Memo1.text, "Матрица не диагонализуема: λ = 2 кратности 2, собственных векторов 1");
  Run(AlgebraCommand::kEigenvectors, {{"0", "-1"}, {"1", "0"}});
  EXPECT_EQ(ws.Memo1.text, "Комплексные собственные значения, без векторов: 0 + 1i, 0 − 1i");
  // An irrational eigenvalue: its vector in 80 bits, A v within rounding of λ v.
  Run(AlgebraCommand::kEigenvectors, {{"1", "1"}, {"1", "0"}});
  EXPECT_EQ(ws.Memo1.text, "Матрица диагонализуема");
  ASSERT_EQ(ws.StringGrid2.ColCount(), 2);
  // The labels of irrational values are no exact rationals, so the eigenvalues are computed here,
  // the lower first, in the order of the columns.
  const long double lambdas[] = {Rounded(1, -1, 5, 2), Rounded(1, 1, 5, 2)};
  for (int k = 0; k < 2; ++k) {
    const long double x = At(0, k), y = At(1, k);
    // For this matrix A (x, y) = (x + y, x), so these two lines are the two rows of A v = λ v.
    EXPECT_NEAR(x + y, lambdas[k] * x, 1e-15L);
    EXPECT_NEAR(x, lambdas[k] * y, 1e-15L);
  }
}

// det P · P J P^-1 for a random integer P: integer entries, typed as they are, with J's
// eigenstructure and its eigenvalues times det P (`scale`); `a` is the matrix itself.
Rows SimilarTo(const Matrix& j, std::mt19937& random, mpq_class& scale, Matrix& a) {
  const int n = static_cast<int>(j.size());
  std::uniform_int_distribution<int> digit(-3, 3);
  Matrix p;
  // Draws again until P is invertible. The elimination below looks for its pivots without a bound
  // and depends on that.
  do {
    p.assign(n, std::vector<mpq_class>(n));
    for (auto& row : p)
      for (mpq_class& x : row) x = digit(random);
  } while (Det(p) == 0);
  // P^-1 by Gauss-Jordan.
  Matrix aug = p;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) aug[i].push_back(i == k ? 1 : 0);
  for (int c = 0; c < n; ++c) {
    int q = c;
    while (aug[q][c] == 0) ++q;
    std::swap(aug[q], aug[c]);
    const mpq_class pivot = aug[c][c];
    for (mpq_class& x : aug[c]) x /= pivot;
    for (int r = 0; r < n; ++r)
      if (r != c) {
        const mpq_class f = aug[r][c];
        for (int k = 0; k < 2 * n; ++k) aug[r][k] -= f * aug[c][k];
      }
  }
  Matrix pj(n, std::vector<mpq_class>(n));
  a.assign(n, std::vector<mpq_class>(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      for (int k = 0; k < n; ++k) pj[r][c] += p[r][k] * j[k][c];
  // P^-1 times det P is the adjugate of P, which has integer entries when P has. Multiplying by
  // this scale therefore clears the fractions, and multiplies the eigenvalues by the same number,
  // which may be negative.
  scale = Det(p);
  Rows data(n, std::vector<std::string>(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // The inverse is the right half of aug, hence the column n + c.
      for (int k = 0; k < n; ++k) a[r][c] += pj[r][k] * aug[k][n + c];
      a[r][c] *= scale;
      EXPECT_EQ(a[r][c].get_den(), 1);
      data[r][c] = a[r][c].get_str();
    }
  return data;
}

// A = P J P^-1 with P random and J a Jordan form chosen: the eigenvalues and multiplicities are
// J's, every column written satisfies A v = λ v exactly, and the matrix is diagonalizable
// exactly when J is diagonal.
TEST_F(Spaces, EigenstructureOfSimilarMatricesIsTheJordanForms) {
  std::mt19937 random(29);
  // A one may stand above the diagonal just where two neighbouring diagonal values are equal,
  // otherwise J is no Jordan form. In the last form the ones at 1 and 2 join the three 4s into one
  // block.
  const struct {
    std::vector<int> diagonal;
    std::vector<int> ones_above;  // J(i, i+1) = 1 for these i
  } forms[] = {
      {{2, 2, -1, 5}, {}}, {{3, 3, 3, 0}, {0}}, {{1, 1, 1, 1}, {}}, {{-2, 4, 4, 4, 7}, {1, 2}}};
  for (const auto& form : forms) {
    const int n = static_cast<int>(form.diagonal.size());
    Matrix j(n, std::vector<mpq_class>(n));
    for (int i = 0; i < n; ++i) j[i][i] = form.diagonal[i];
    for (const int i : form.ones_above) j[i][i + 1] = 1;
    mpq_class scale;
    Matrix a;
    const Rows data = SimilarTo(j, random, scale, a);
    SCOPED_TRACE(::testing::PrintToString(data));
    Run(AlgebraCommand::kEigenvalues, data);
    // The map merges equal values and keeps them ascending, which is the order of the result's
    // rows, even when a negative scale reverses them. With scale -2 the diagonal 2, 2, -1, 5
    // becomes -10 once, -4 twice, 2 once.
    std::map<mpq_class, int> expected;
    for (const int x : form.diagonal) ++expected[scale * x];
    const Matrix values = Exact();
    ASSERT_EQ(values.size(), expected.size());
    std::size_t row = 0;
    for (const auto& [value, multiplicity] : expected) {
      EXPECT_EQ(values[row][0], value);
      EXPECT_EQ(values[row][1], 0);
      EXPECT_EQ(values[row][2], multiplicity);
      ++row;
    }
    Run(AlgebraCommand::kEigenvectors, data);
    const Matrix v = Exact();
    const int columns = static_cast<int>(v[0].size());
    // Each one above the diagonal costs one eigenvector. The last form has 5 - 2 = 3: one for -2,
    // one for 7 and one for the block of 4s.
    EXPECT_EQ(columns, n - static_cast<int>(form.ones_above.size()));
    for (int k = 0; k < columns; ++k) {
      const mpq_class lambda(ws.result_column_labels[k].substr(std::string("λ = ").size()));
      for (int r = 0; r < n; ++r) {
        mpq_class av = 0;
        for (int c = 0; c < n; ++c) av += a[r][c] * v[c][k];
        EXPECT_EQ(av, lambda * v[r][k]);
      }
    }
    // Comparing the two conditions checks both directions: a diagonal J must give this status, and
    // a J with a block must not.
    EXPECT_EQ(ws.Memo1.text == "Матрица диагонализуема", form.ones_above.empty()) << ws.Memo1.text;
  }
}

TEST_F(Spaces, EightyBitEigenvaluesAgreeWithTheCertifiedOnes) {
  std::mt19937 random(17);
  for (const int n : {5, 12, 30}) {
    // Symmetric, so every eigenvalue is real.
    Rows data(n, std::vector<std::string>(n));
    std::uniform_int_distribution<int> digit(-9, 9);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c <= r; ++c) data[r][c] = data[c][r] = std::to_string(digit(random));
    testing::SetData(ws, data);
    AlgebraInput input = ReadAlgebraInput(ws, AlgebraCommand::kEigenvalues);
    ASSERT_TRUE(input.exact);
    const AlgebraResult certified = ComputeAlgebra(input);
    // The rounded routine is called directly on a copy of the input with the exact part removed
    // and the values read from the same texts, so both lists describe the same matrix.
    const std::vector<algebra::Eigenvalue> rounded = algebra::FloatEigenvalues(
        [&] {
          AlgebraInput floats = input;
          floats.exact.reset();
          floats.values.clear();
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) floats.values.push_back(std::stold(data[r][c]));
          return floats;
        }(),
        {});
    ASSERT_EQ(static_cast<int>(rounded.size()), certified.value_rows) << n;
    for (int i = 0; i < certified.value_rows; ++i) {
      // The values lie flat, three to a row: real part, imaginary part, multiplicity.
      const long double exact = certified.values[static_cast<std::size_t>(i) * 3];
      // The tolerance grows with the order and with the value: for n = 30 and an eigenvalue of 100
      // it is about 3e-11.
      EXPECT_NEAR(rounded[i].re, exact, 1e-14L * n * (1 + std::fabs(exact))) << n << ", " << i;
      EXPECT_EQ(rounded[i].im, 0);
    }
  }
}

// A repeated irrational eigenvalue: (1 ± √5) / 2 twice, from two golden blocks side by side or
// coupled, hidden by a similarity. How many vectors each has is decided exactly, not by how
// an 80-bit reduction happens to round; each vector satisfies A v = λ v within rounding.
TEST_F(Spaces, RepeatedIrrationalEigenvaluesHaveTheirExactNumberOfVectors) {
  std::mt19937 random(31);
  for (const bool coupled : {false, true}) {
    // Two golden blocks stand on the diagonal. The coupling puts E in the upper right corner,
    // which leaves the eigenvalues as they are but takes one of the two vectors from each.
    const Matrix j = Of({{"1", "1", coupled ? "1" : "0", "0"},
                         {"1", "0", "0", coupled ? "1" : "0"},
                         {"0", "0", "1", "1"},
                         {"0", "0", "1", "0"}});
    mpq_class scale;
    Matrix a;
    const Rows data = SimilarTo(j, random, scale, a);
    SCOPED_TRACE(::testing::PrintToString(data));
    Run(AlgebraCommand::kEigenvectors, data);
    // s (1 ± √5) / 2, the lower first.
    const int s = static_cast<int>(scale.get_num().get_si());
    // s moves under the root as s², so the root is positive and the first value is the lower one
    // even for a negative s: s = -2 gives (-2 ∓ √20) / 2, about -3.24 and 1.24. With entries of P
    // within ±3, |s| is at most 1296 and 5s² fits an int.
    const long double lambdas[] = {Rounded(s, -1, 5 * s * s, 2), Rounded(s, 1, 5 * s * s, 2)};
    if (coupled) {
      EXPECT_EQ(ws.Memo1.text,
                "Матрица не диагонализуема: λ = " + std::string(FormatFloat(lambdas[0]).View()) +
                    " кратности 2, собственных векторов 1")
          << ws.Memo1.text;
    } else {
      EXPECT_EQ(ws.Memo1.text, "Матрица диагонализуема");
    }
    const int columns = ws.StringGrid2.ColCount();
    ASSERT_EQ(columns, coupled ? 2 : 4);
    long double norm = 0;
    for (const auto& row : a)
      for (const mpq_class& x : row)
        norm = std::max(norm, std::fabs(static_cast<long double>(x.get_d())));
    for (int k = 0; k < columns; ++k) {
      // Maps columns to eigenvalues in integer arithmetic: four columns give 0, 0, 1, 1 and two
      // give 0, 1. Multiplying before dividing matters, since k / columns alone would be 0.
      const long double lambda = lambdas[k * 2 / columns];
      for (int r = 0; r < 4; ++r) {
        long double av = 0;
        for (int c = 0; c < 4; ++c) av += a[r][c].get_d() * At(c, k);
        EXPECT_NEAR(av, lambda * At(r, k), 1e-15L * 4 * norm) << k << ", " << r;
      }
    }
  }
}

// Long exact eigenvalue work runs in a child process that a cancel can end; what it finds comes
// back whole: rational values with their multiplicities, complex pairs and irrational ones, as
// the same work done in this thread finds them.
TEST_F(Spaces, EigenvaluesWorkedApartComeBackWhole) {
  // Block upper triangular: a 96 x 96 block of 15-digit values, then a Jordan block of 2 and a
  // rotation, so the polynomial has a degree-96 factor, (λ − 2)² and λ² + 1.
  const int n = 100, big = 96;
  std::mt19937 random(23);
  std::uniform_int_distribution<long long> digits(100000000000000, 999999999999999);
  Rows data(n, std::vector<std::string>(n, "0"));
  // These rows are filled across all 100 columns, the last four included. What keeps the matrix
  // block triangular is the zeros left below the big block, so its eigenvalues are those of the
  // diagonal blocks together.
  for (int r = 0; r < big; ++r)
    for (int c = 0; c < n; ++c) data[r][c] = std::to_string(digits(random));
  const Rows blocks = {
      {"2", "1", "0", "0"}, {"0", "2", "0", "0"}, {"0", "0", "0", "-1"}, {"0", "0", "1", "0"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) data[big + r][big + c] = blocks[r][c];
  testing::SetData(ws, data);
  const AlgebraInput input = ReadAlgebraInput(ws, AlgebraCommand::kEigenvalues);
  ASSERT_TRUE(input.exact);
  ASSERT_GE(algebra::ExactSeconds(input, AlgebraCommand::kEigenvalues) -
                algebra::ExactSeconds(input, AlgebraCommand::kCharacteristic),
            0.5);  // planned long enough to run apart
  // The flag is never set. Passing it is what distinguishes this call from the plain one after it,
  // and the two results must then be equal to the last bit.
  std::atomic<bool> cancel{false};
  const AlgebraResult apart = ComputeAlgebra(input, {nullptr, &cancel});
  const AlgebraResult here = ComputeAlgebra(input);
  // The eigenvalue 2 has multiplicity 2 and takes one row, so order 100 gives 99 rows when the
  // other values are distinct.
  ASSERT_EQ(apart.value_rows, n - 1);
  EXPECT_EQ(apart.values, here.values);
  EXPECT_EQ(apart.status, here.status);
  ASSERT_TRUE(apart.exact && here.exact);
  EXPECT_TRUE(*apart.exact == *here.exact);
  int two = 0, rotation = 0;  // rows of 2 (exactly, of multiplicity 2) and of ± i
  for (int r = 0; r < apart.value_rows; ++r) {
    const std::size_t row = static_cast<std::size_t>(r) * 3;
    const auto at = [&](int c) { return apart.values[row + c]; };
    // The real part is checked twice, as a rounded value and as an exact fraction, so a 2 that
    // arrived merely as a close approximation would not count.
    if (at(0) == 2 && at(1) == 0 && fmpq_cmp_si(apart.exact->At(row), 2) == 0 && at(2) == 2) ++two;
    if (at(0) == 0 && std::fabs(at(1)) == 1 && at(2) == 1) ++rotation;
  }
  EXPECT_EQ(two, 1);
  EXPECT_EQ(rotation, 2);
}

}  // namespace
}  // namespace linearium
