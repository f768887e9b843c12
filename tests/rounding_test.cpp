// The 80-bit path's verdicts: a pivot is zero only within the rounding of what made it, so a
// well-scaled matrix beside huge entries keeps its pivots; a verdict that rounding decided is
// settled by the exact rank where that is affordable and says so in the status where not; and
// on random matrices with rows and columns scaled far apart the 80-bit answers agree with the
// exact ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "algebra/algebra.h"
#include "algebra/operations.h"
#include "exact/exact.h"
#include "test_support.h"

namespace linearium {
namespace {

using testing::Rows;

struct Rounding : testing::StartedWorkspace {
  void Run(AlgebraCommand command, const Rows& rows) {
    testing::SetData(ws, rows);
    RunAlgebraCommand(ws, command);
  }
  std::string Out(int c, int r) const { return std::string(ws.StringGrid2.Cells(c, r)); }
};

Rows Diagonal(int n, const std::string& on) {
  Rows rows(n, std::vector<std::string>(n, "0"));
  for (int i = 0; i < n; ++i) rows[i][i] = on;
  return rows;
}

// A = 0.01 E of order 200 with b all 1E15: the right-hand side's size says nothing of A's
// pivots. And a system whose b is far beyond the 80-bit range of A's entries.
TEST_F(Rounding, ARightHandSideNeverMakesAPivotZero) {
  Rows rows = Diagonal(200, "0.01");
  for (auto& row : rows) row.push_back("1E15");
  Run(AlgebraCommand::kSolve, rows);
  EXPECT_EQ(ws.Memo1.text, "Единственное решение (80-битная арифметика)");
  EXPECT_EQ(Out(0, 0), "1E17");
  EXPECT_EQ(Out(0, 199), "1E17");

  Run(AlgebraCommand::kSolve,
      {{"1", "0", "0", "1E4000"}, {"0", "1", "0", "1E4000"}, {"0", "0", "1", "1E4000"}});
  EXPECT_EQ(ws.Memo1.text.rfind("Единственное решение", 0), 0u) << ws.Memo1.text;
  EXPECT_EQ(Out(0, 2), "1E4000");
}

// Huge entries beside ordinary ones: every pivot is judged by what it was made of.
TEST_F(Rounding, HugeEntriesLeaveTheOtherPivotsAlone) {
  Rows identity = Diagonal(600, "1");
  identity[0][5] = "1E17";
  Run(AlgebraCommand::kRank, identity);
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 600 (80-битная арифметика)");
  Run(AlgebraCommand::kInverse, identity);
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица порядка 600 (80-битная арифметика)");
  EXPECT_EQ(Out(5, 0), "-1E17");

  Rows diagonal = Diagonal(4, "1E4000");
  diagonal[3][3] = "1";
  Run(AlgebraCommand::kReducedForm, diagonal);
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), Diagonal(4, "1"));
  Run(AlgebraCommand::kInverse, diagonal);
  EXPECT_EQ(Out(0, 0), "1E-4000");
  EXPECT_EQ(Out(3, 3), "1");
  Run(AlgebraCommand::kRank, diagonal);
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 4");
}

// The 80-bit values cancel to 0 where the exact ones do not: the exact rank, affordable,
// says the matrix is regular, and the command is worked exactly; its determinant lies beyond
// the 80-bit range, an overflow as on the exact path.
TEST_F(Rounding, TheExactRankSettlesAPivotThatRoundingLost) {
  const Rows rows = {{"1E4000", "1E4000", "0"},
                     {"1E4000", "1.000000000000000000000000000001E4000", "0"},
                     {"0", "0", "1E4000"}};
  testing::SetData(ws, rows);
  EXPECT_THROW(RunAlgebraCommand(ws, AlgebraCommand::kDeterminant), EOverflow);
  Run(AlgebraCommand::kReducedForm, rows);
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), Diagonal(3, "1"));
  EXPECT_EQ(ws.Memo1.text, "Приведённый ступенчатый вид: ранг 3");
  Run(AlgebraCommand::kInverse, rows);
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица порядка 3");
  EXPECT_EQ(Out(2, 2), "1E-4000");
  EXPECT_EQ(Out(0, 0), "1E-3970");

  // Where the exact rank agrees with the lost pivot, the 80-bit verdict stands, and says no
  // more than that it was computed in 80 bits.
  Run(AlgebraCommand::kInverse, {{"1E4000", "2E4000"}, {"3E4000", "6E4000"}});
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица не существует!");
  Run(AlgebraCommand::kDeterminant,
      {{"1E4000", "2E4000", "0"}, {"3E4000", "6E4000", "0"}, {"0", "0", "1E4000"}});
  EXPECT_EQ(Out(0, 0), "0");
  EXPECT_EQ(ws.Memo1.text, "Определитель порядка 3 (80-битная арифметика)");
}

// Without exact values nothing settles a verdict that rounding decided: the status says so.
// 0.1 .. 0.9 are not exactly singular as 80-bit values, but within their rounding of it.
TEST_F(Rounding, AVerdictOfRoundingSaysSoWhereNothingSettlesIt) {
  ws.exact_values = false;
  const Rows tenths = {{"0.1", "0.2", "0.3"}, {"0.4", "0.5", "0.6"}, {"0.7", "0.8", "0.9"}};
  const struct {
    AlgebraCommand command;
    const char* status;
  } cases[] = {
      {AlgebraCommand::kRank,
       "Ранг матрицы: 2 (80-битная арифметика; матрица близка к вырожденной)"},
      {AlgebraCommand::kReducedForm,
       "Приведённый ступенчатый вид: ранг 2 (80-битная арифметика; матрица близка к "
       "вырожденной)"},
      {AlgebraCommand::kDeterminant,
       "Определитель порядка 3 (80-битная арифметика; матрица близка к вырожденной)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Run(c.command, tenths);
    EXPECT_EQ(ws.Memo1.text, c.status);
  }
  Run(AlgebraCommand::kInverse, tenths);
  EXPECT_EQ(ws.Memo1.text,
            "Обратная матрица не найдена (80-битная арифметика; матрица близка к вырожденной)");
  // A zero column no elimination touched is exactly zero: no rounding decided it.
  Run(AlgebraCommand::kRank, {{"1", "0"}, {"2", "0"}});
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 1 (80-битная арифметика)");
  Run(AlgebraCommand::kInverse, {{"1", "0"}, {"2", "0"}});
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица не существует!");
}

// Past the elimination's first panel of columns, rounding residues are judged by the terms
// they were made of as in it. Rows U and W of about ±10^10 and rows α (U + W) / 8, α up to
// 3: the second pivot row, W less U, is small but made of terms of 10^10, and so are the
// residues it leaves in the small rows, which are dust: the rank is 2 within rounding in the
// last columns as in the first.
TEST_F(Rounding, ResiduesBeyondTheFirstPanelAreDustToo) {
  ws.exact_values = false;
  Rows rows(60, std::vector<std::string>(70));
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 70; ++c) {
      // In hundredths.
      const long long u = 1000000000000 + 8 * 37 * c + 1, w = -1000000000000 + 8 * 53 * c + 7;
      const long long hundredths = r == 0 ? u : r == 1 ? w : (r % 3 + 1) * (u + w) / 8;
      const long long size = std::llabs(hundredths);
      rows[r][c] = std::string(hundredths < 0 ? "-" : "") + std::to_string(size / 100) + "." +
                   (size % 100 < 10 ? "0" : "") + std::to_string(size % 100);
    }
  Run(AlgebraCommand::kRank, rows);
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 2 (80-битная арифметика; матрица близка к вырожденной)");
}

// Random matrices of ranks full and lower, rows and columns scaled by 2^k with |k| up to
// 3000 (100 for those of orders 49 to 130) (exactly, so the exact values are the 80-bit ones):
// rank, reduced form, determinant and inverse agree with the exact answers.
TEST(RoundingProperty, ScaledRandomMatricesAgreeWithExactArithmetic) {
  std::mt19937 random(31);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 212; ++trial) {
    // The last dozen larger than the elimination's panels of columns and blocks of rows.
    const bool large = trial >= 200;
    const int n = large ? uniform(49, 130) : uniform(2, 24);
    // Every fourth a system of n equations in n unknowns, [A | b].
    const int m = trial % 4 == 1 ? n + 1 : large ? uniform(49, 130) : uniform(2, 24);
    const int rank = uniform(1, std::min(n, m));
    SCOPED_TRACE(::testing::Message()
                 << "trial " << trial << ": " << n << " x " << m << " of rank " << rank);
    // B (n x rank) times C (rank x m), entries -9..9: integers, exact in 80 bits.
    std::vector<long double> b(n * rank), c(rank * m);
    for (auto& x : b) x = uniform(-9, 9);
    for (auto& x : c) x = uniform(-9, 9);
    std::vector<int> row_scale(n), col_scale(m);
    const int spread = trial % 3 == 0 ? 0 : large ? 200 : 3000;
    for (auto& k : row_scale) k = uniform(-spread, spread) / 2;
    for (auto& k : col_scale) k = uniform(-spread, spread) / 2;
    AlgebraInput input;
    input.rows = n;
    input.cols = m;
    std::vector<mpq_class> exact(n * m);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j) {
        long double sum = 0;
        for (int k = 0; k < rank; ++k) sum += b[i * rank + k] * c[k * m + j];
        mpq_class value(static_cast<long>(sum));
        const int e = row_scale[i] + col_scale[j];
        if (e >= 0) value *= mpq_class(mpz_class(1) << e);
        if (e < 0) value /= mpq_class(mpz_class(1) << -e);
        exact[i * m + j] = value;
        input.values.push_back(std::ldexp(sum, e));
      }
    const auto exact_rows = algebra::IntegerRows::Of(n, m, exact);
    const int true_rank = static_cast<int>(fmpz_mat_rank(exact_rows->Integers()));
    // The 80-bit path as the commands take it, and the exact answers whatever their cost.
    auto run = [&](AlgebraCommand command, bool exactly) {
      input.command = command;
      input.exact = exactly ? exact_rows : nullptr;
      if (!exactly) return ComputeAlgebra(input);
      switch (command) {
        case AlgebraCommand::kDeterminant:
          return algebra::Determinant(input, true, {});
        case AlgebraCommand::kInverse:
          return algebra::Inverse(input, true, {});
        default:
          return algebra::ReducedForm(input, true, {});
      }
    };
    // The rank found, or one that rounding decided and that says so.
    const AlgebraResult rounded_rank = run(AlgebraCommand::kRank, false);
    if (rounded_rank.values[0] != true_rank) {
      EXPECT_EQ(rounded_rank.rounded_rank, rounded_rank.values[0]) << rounded_rank.status;
      continue;
    }
    const AlgebraResult rounded_form = run(AlgebraCommand::kReducedForm, false);
    const AlgebraResult exact_form = run(AlgebraCommand::kReducedForm, true);
    ASSERT_TRUE(exact_form.exact);
    long double worst = 0;
    for (std::size_t i = 0; i < exact_form.values.size(); ++i)
      worst = std::max(worst, std::fabs(rounded_form.values[i] - exact_form.values[i]) /
                                  std::max(1.0L, std::fabs(exact_form.values[i])));
    EXPECT_LT(worst, 1e-9L);
    if (m == n + 1) {
      // The system's case as the exact solution has it; a unique solution within rounding of
      // the exact one, x_j scaled by 2^(col_scale[n] - col_scale[j]) compared unscaled.
      const AlgebraResult solved = run(AlgebraCommand::kSolve, false);
      input.exact = exact_rows;
      const AlgebraResult exact_solved = algebra::Solve(input, true, {});
      EXPECT_EQ(solved.cols, exact_solved.cols) << solved.status;
      EXPECT_EQ(solved.value_rows, exact_solved.value_rows) << solved.status;
      if (exact_solved.cols == 1 && exact_solved.value_rows == n &&
          solved.values.size() == exact_solved.values.size()) {
        long double error = 0, largest = 0;
        for (int j = 0; j < n; ++j) {
          const int e = col_scale[j] - col_scale[n];
          const long double x = std::ldexp(exact_solved.values[j], e);
          error = std::max(error, std::fabs(std::ldexp(solved.values[j], e) - x));
          largest = std::max(largest, std::fabs(x));
        }
        EXPECT_LE(error, 1e-9L * largest);
      }
    }
    if (n != m) continue;
    const AlgebraResult det = run(AlgebraCommand::kDeterminant, false);
    const AlgebraResult exact_det = run(AlgebraCommand::kDeterminant, true);
    if (true_rank < n) {
      // 0, or a value that rounding made, said to be within rounding of singular.
      if (det.values[0] != 0) {
        EXPECT_EQ(det.rounded_rank, n - 1) << det.status;
      }
      EXPECT_TRUE(run(AlgebraCommand::kInverse, false).refused);
      continue;
    }
    EXPECT_LE(std::fabs(det.values[0] - exact_det.values[0]),
              1e-12L * std::fabs(exact_det.values[0]));
    const AlgebraResult inverse = run(AlgebraCommand::kInverse, false);
    const AlgebraResult exact_inverse = run(AlgebraCommand::kInverse, true);
    ASSERT_FALSE(inverse.refused) << inverse.status;
    // Entry (i, j) of the inverse scales by 2^-(col_scale[i] + row_scale[j]): compared unscaled.
    worst = 0;
    long double largest = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const int e = col_scale[i] + row_scale[j];
        const long double a = std::ldexp(inverse.values[i * n + j], e);
        const long double x = std::ldexp(exact_inverse.values[i * n + j], e);
        worst = std::max(worst, std::fabs(a - x));
        largest = std::max(largest, std::fabs(x));
      }
    EXPECT_LE(worst, 1e-9L * largest);
  }
}

}  // namespace
}  // namespace linearium
