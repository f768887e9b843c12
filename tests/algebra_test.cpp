// Rank, reduced form, systems, and determinants and inverses of any order: worked cases
// against hand-computed exact values, both arithmetic paths, the refusals they share with the
// buttons, cancelling, and undo.
#include "algebra/algebra.h"

#include <flint/ulong_extras.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <random>
#include <thread>

#include "algebra/operations.h"
#include "commands/memory.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "exact/typed_input.h"
#include "history/history.h"
#include "test_support.h"

namespace linearium {
namespace {

using testing::Rows;

struct Algebra : testing::StartedWorkspace {
  // Sets the data matrix (row by row) and its editors, then runs a command.
  void Run(AlgebraCommand command, const Rows& rows) {
    testing::SetData(ws, rows);
    RunAlgebraCommand(ws, command);
  }
  // The result grid's exact values row by row ("?" where there is none).
  Rows Exact() const {
    const CellGrid& out = ws.StringGrid2;
    Rows rows(out.RowCount(), std::vector<std::string>(out.ColCount()));
    for (int r = 0; r < out.RowCount(); ++r)
      for (int c = 0; c < out.ColCount(); ++c) {
        const linearium::Exact exact = CellExact(out, c, r);
        rows[r][c] = exact.Known() ? ExactText(exact.value) : "?";
      }
    return rows;
  }
  mpq_class ExactAt(int c, int r) const { return CellExact(ws.StringGrid2, c, r).value; }
};

Rows Diagonal(int n, const std::string& on, const std::string& off) {
  Rows rows(n, std::vector<std::string>(n, off));
  for (int i = 0; i < n; ++i) rows[i][i] = on;
  return rows;
}

TEST_F(Algebra, RankOfZeroFullDeficientAndNonSquareMatrices) {
  const struct {
    const char* name;
    Rows rows;
    const char* rank;
  } cases[] = {
      {"zero", {{"0", "0"}, {"0", "0"}}, "0"},
      {"full", {{"2", "1", "0"}, {"1", "3", "1"}, {"0", "1", "4"}}, "3"},
      {"deficient", {{"1", "2", "3"}, {"2", "4", "6"}, {"1", "0", "1"}}, "2"},
      {"wide", {{"1", "2", "3", "4"}, {"0.5", "1", "1.5", "2.000001"}}, "2"},
      {"tall, decimals", {{"0.1"}, {"0.3"}, {"0.7"}}, "1"},
      // Singular modulo the largest prime below 2^62 (the first one the rank tries), yet
      // regular; and a rank whose image modulo the prime is full.
      {"regular, its determinant that prime",
       {{"4611686018427387847", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}},
       "3"},
      {"rank 1 of 2", {{"4611686018427387847", "1"}, {"0", "0"}}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run(AlgebraCommand::kRank, c.rows);
    EXPECT_EQ(ws.StringGrid2.Cells(0, 0), c.rank);
    EXPECT_EQ(ws.Memo1.text, std::string("Ранг матрицы: ") + c.rank);
    EXPECT_EQ(ws.StringGrid2.Cells(1, 0), "");
  }
}

TEST_F(Algebra, ReducedFormsWithFractions) {
  Run(AlgebraCommand::kReducedForm, {{"2", "1", "1"}, {"1", "3", "2"}});
  EXPECT_EQ(Exact(), (Rows{{"1", "0", "1/5"}, {"0", "1", "3/5"}}));
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{"1", "0", "0.2"}, {"0", "1", "0.6"}}));
  Run(AlgebraCommand::kReducedForm, {{"1", "2", "3"}, {"2", "4", "7"}, {"0", "0", "0"}});
  EXPECT_EQ(Exact(), (Rows{{"1", "2", "0"}, {"0", "0", "1"}, {"0", "0", "0"}}));
  // 1/3, correctly rounded to 80 bits and written with 15 digits.
  Run(AlgebraCommand::kReducedForm, {{"3", "1"}});
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{"1", "0.333333333333333"}}));
  EXPECT_EQ(Exact(), (Rows{{"1", "1/3"}}));
}

TEST_F(Algebra, SystemsUniqueInconsistentUnderAndOverdetermined) {
  Run(AlgebraCommand::kSolve, {{"2", "1", "5"}, {"1", "3", "10"}});
  EXPECT_EQ(Exact(), (Rows{{"1"}, {"3"}}));
  EXPECT_EQ(ws.Memo1.text, "Единственное решение");

  Run(AlgebraCommand::kSolve, {{"1", "1", "1"}, {"1", "1", "2"}});
  EXPECT_EQ(ws.Memo1.text, "Система несовместна: решений нет");
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), (Rows{{""}, {""}}));

  // Overdetermined and consistent: three equations, two unknowns.
  Run(AlgebraCommand::kSolve, {{"1", "0", "1"}, {"0", "1", "2"}, {"1", "1", "3"}});
  EXPECT_EQ(Exact(), (Rows{{"1"}, {"2"}}));

  // Underdetermined: A x0 = b and A v = 0 exactly for every basis column.
  Run(AlgebraCommand::kSolve, {{"1", "2", "0", "-1", "0.5"}, {"2", "4", "1", "1", "2"}});
  EXPECT_EQ(ws.Memo1.text, "Бесконечно много решений: x = столбец 1 + x2·столбец 2 + x4·столбец 3");
  EXPECT_EQ(ws.result_column_labels, (std::vector<std::string>{"частное", "x2", "x4"}));
  ASSERT_EQ(ws.StringGrid2.ColCount(), 3);
  ASSERT_EQ(ws.StringGrid2.RowCount(), 4);
  const mpq_class a[2][4] = {{1, 2, 0, -1}, {2, 4, 1, 1}};
  const mpq_class b[2] = {mpq_class(1, 2), 2};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 2; ++row) {
      mpq_class sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[row][k] * ExactAt(col, k);
      EXPECT_EQ(sum, col == 0 ? b[row] : mpq_class(0)) << col << "," << row;
    }
}

TEST_F(Algebra, DeterminantsOfOrdersOneFiveAndEight) {
  Run(AlgebraCommand::kDeterminant, {{"-7.5"}});
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "-7.5");
  // 2 on the diagonal and 1 elsewhere: the determinant is n + 1.
  for (const int n : {5, 8}) {
    Run(AlgebraCommand::kDeterminant, Diagonal(n, "2", "1"));
    EXPECT_EQ(Exact()[0][0], std::to_string(n + 1));
    EXPECT_EQ(ws.StringGrid2.Cells(0, 0), std::to_string(n + 1));
    EXPECT_EQ(ws.StringGrid2.Cells(1, 0), "");
  }
  // Rows of consecutive integers are dependent: exactly 0, however rounding would leave it.
  Rows consecutive(5, std::vector<std::string>(5));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) consecutive[r][c] = std::to_string(r + c + 1);
  Run(AlgebraCommand::kDeterminant, consecutive);
  EXPECT_EQ(Exact()[0][0], "0");
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "0");
  // Decimals that are not exact in binary.
  Run(AlgebraCommand::kDeterminant, {{"0.1", "0.2"}, {"0.3", "0.7"}});
  EXPECT_EQ(Exact()[0][0], "1/100");
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "0.01");
}

// Integers and decimals of one or two places, so that rows have denominators of their own, on
// orders either side of where the inverse changes its FLINT route.
TEST_F(Algebra, InverseTimesTheMatrixIsExactlyTheIdentityUpToOrderFourteen) {
  std::mt19937 random(11);
  const char* const kDecimals[] = {"", ".5", ".25", ".1"};
  for (int n = 1; n <= 14; ++n) {
    Rows rows(n, std::vector<std::string>(n));
    for (auto& row : rows)
      for (auto& cell : row)
        cell = std::to_string(static_cast<int>(random() % 19) - 9) + kDecimals[random() % 4];
    Run(AlgebraCommand::kInverse, rows);
    if (ws.Memo1.text == messages::kNoInverse) continue;
    ASSERT_EQ(ws.StringGrid2.ColCount(), n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        mpq_class sum = 0;
        for (int k = 0; k < n; ++k) sum += ExactOfText(rows[i][k], '.').value * ExactAt(j, k);
        ASSERT_EQ(sum, mpq_class(i == j ? 1 : 0)) << n << ": " << i << "," << j;
      }
  }
  Run(AlgebraCommand::kInverse, {{"0.1", "0.3"}, {"0.7", "2.1"}});
  EXPECT_EQ(ws.Memo1.text, messages::kNoInverse);  // exactly singular
}

// Every way a cell holds its exact value reaches the arithmetic: texts of far apart powers of
// ten in one row, signs and spaces, texts beyond the common kind, and a transferred result,
// whose exact value is not its text's. x solves A x = b, so it shows what was read.
TEST_F(Algebra, EveryKindOfCellIsReadExactly) {
  Run(AlgebraCommand::kSolve,
      {{"1E-30", "0", "0", "1"}, {"0", " +2.5E+35 ", "0", "-5E35"}, {"0", "0", "-0", "0"}});
  // The third unknown is free ("-0" is 0).
  EXPECT_EQ(Exact(), (Rows{{"1000000000000000000000000000000", "0"}, {"-2", "0"}, {"0", "1"}}));
  Run(AlgebraCommand::kSolve,
      {{"1", "0", "1E50"}, {"0", "1", "0.12345678901234567891"}, {"0", "0", "0"}});
  EXPECT_EQ(Exact()[0][0], "1" + std::string(50, '0'));
  EXPECT_EQ(Exact()[1][0], "12345678901234567891/100000000000000000000");
  // 1/3 from a reduced form, transferred back beside 1: its value, not its text's.
  Run(AlgebraCommand::kReducedForm, {{"3", "1"}});
  Button12Click(ws);
  RunAlgebraCommand(ws, AlgebraCommand::kSolve);
  EXPECT_EQ(Exact(), (Rows{{"1/3"}}));
}

// Values too large for exact work are computed in 80 bits and say so; a result beyond the
// 80-bit range is an overflow, and nothing is written.
TEST_F(Algebra, LargeValuesTakeThe80BitPath) {
  Run(AlgebraCommand::kReducedForm, Diagonal(3, "1E4000", "0"));
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), Diagonal(3, "1", "0"));
  EXPECT_EQ(ws.Memo1.text, "Приведённый ступенчатый вид: ранг 3 (80-битная арифметика)");
  EXPECT_FALSE(HasResultExact(ws.StringGrid2, 0, 0));
  Run(AlgebraCommand::kRank, Diagonal(3, "1E4000", "0"));
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 3");  // the rank has no digits to fear
  // The inverse's entries have more digits than its determinant: an entry of this one would
  // pass the exact digit limit, so it is planned for 80 bits.
  Run(AlgebraCommand::kInverse, {{"8E-3369", "-1E3980"}, {"5E-3277", "3E-3713"}});
  EXPECT_EQ(ws.Memo1.text, "Обратная матрица порядка 2 (80-битная арифметика)");
  ws.StringGrid2.SetCells(0, 0, "untouched");
  ws.SpinEdit1.SetText("3");
  testing::SetMatrix(ws.StringGrid1, Diagonal(3, "1E4000", "0"));
  EXPECT_THROW(RunAlgebraCommand(ws, AlgebraCommand::kDeterminant), EOverflow);
  // An exact inverse beyond the range: the overflow frees what the inverse held (the
  // sanitizer build's leak check sees it).
  testing::SetData(ws, {{"5E-4933"}});
  EXPECT_THROW(RunAlgebraCommand(ws, AlgebraCommand::kInverse), EOverflow);
}

// Whether exact work may fit is judged from the texts before any exact value is read: a grid
// of tiny numbers (each row over 10^4900) is planned for 80 bits at once, without reading
// gigabytes of digits; texts that fit, or a value whose size its text does not tell, are read.
TEST_F(Algebra, ThePlanReadsTheTextsSizesBeforeTheirValues) {
  auto planned = [&](int n, const std::string& text) {
    testing::SetData(ws, Rows(n, std::vector<std::string>(n, text)));
    return algebra::TextsPlanned(ws.StringGrid1, n, n, '.');
  };
  EXPECT_FALSE(planned(200, "7e-4900"));
  EXPECT_FALSE(planned(100, "123456789012345678901234567890E3000"));
  EXPECT_TRUE(planned(3, "1E4000"));
  EXPECT_TRUE(planned(20, "-0.123456789012345"));
  EXPECT_TRUE(planned(20, " +2.5E+3 "));
  EXPECT_FALSE(planned(200, "7e-4900"));
  TypeCell(ws.StringGrid1, 0, 0, "1/3");  // its exact value is not its text's
  EXPECT_TRUE(algebra::TextsPlanned(ws.StringGrid1, 200, 200, '.'));
}

// The 80-bit path, blocked, on orders that are not multiples of its blocks: the determinant
// against the exact one, and the inverse times the matrix against the identity.
TEST_F(Algebra, The80BitPathAgreesWithExactArithmetic) {
  std::mt19937 random(5);
  for (const int n : {1, 47, 49, 150}) {
    SCOPED_TRACE(n);
    AlgebraInput input;
    input.rows = input.cols = n;
    std::vector<mpq_class> values;
    for (int i = 0; i < n * n; ++i) {
      const int value = static_cast<int>(random() % 21) - 10;
      input.values.push_back(value);
      values.push_back(value);
    }
    input.exact = algebra::IntegerRows::Of(n, n, values);
    input.command = AlgebraCommand::kDeterminant;
    AlgebraResult exact = ComputeAlgebra(input);
    input.exact.reset();
    const AlgebraResult rounded = ComputeAlgebra(input);
    ASSERT_TRUE(exact.exact);
    const long double truth = exact.values[0];
    EXPECT_LE(std::fabs(rounded.values[0] - truth), 1e-13L * std::fabs(truth));

    input.command = AlgebraCommand::kInverse;
    const AlgebraResult inverse = ComputeAlgebra(input);
    ASSERT_FALSE(inverse.refused);
    long double worst = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        long double sum = 0;
        for (int k = 0; k < n; ++k) sum += input.At(i, k) * inverse.values[k * n + j];
        worst = std::max(worst, std::fabs(sum - (i == j ? 1 : 0)));
      }
    EXPECT_LT(worst, 1e-14L);
  }
}

// Each refusal also empties the result grid: no earlier result stands under it.
TEST_F(Algebra, RefusalsAndErrorsAsTheButtonsHaveThem) {
  auto earlier_result = [&] { ws.StringGrid2.SetCells(0, 0, "7"); };
  earlier_result();
  Run(AlgebraCommand::kInverse, {{"1", "2", "3"}, {"4", "5", "6"}});
  EXPECT_EQ(ws.Memo1.text, messages::kNotSquare);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "");
  earlier_result();
  ws.StringGrid1.SetCells(1, 1, "");
  ws.StringGrid1.SetCells(0, 1, "abc");
  testing::ExpectThrowMessage<EConvertError>([&] { RunAlgebraCommand(ws, AlgebraCommand::kRank); },
                                             "'abc' is not a valid floating point value");
  EXPECT_EQ(ws.StringGrid1.Cells(1, 1), "0");  // blanks were filled first
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "");
  Run(AlgebraCommand::kInverse, {{"1", "2"}, {"2", "4"}});
  earlier_result();
  RunAlgebraCommand(ws, AlgebraCommand::kInverse);
  EXPECT_EQ(ws.Memo1.text, messages::kNoInverse);
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "");
  ws.PendingOperation = "+";
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(ws.Memo1.text, messages::kBusy);
}

// Every command's 80-bit work reports its progress as it goes and stops at the cancel flag.
TEST_F(Algebra, Every80BitCommandReportsProgressAndStopsWhenCancelled) {
  ws.SpinEdit1.SetText("120");
  ws.SpinEdit2.SetText("120");
  Button13Click(ws);
  ws.exact_values = false;
  for (const AlgebraCommand command :
       {AlgebraCommand::kRank, AlgebraCommand::kReducedForm, AlgebraCommand::kSolve,
        AlgebraCommand::kDeterminant, AlgebraCommand::kInverse}) {
    SCOPED_TRACE(static_cast<int>(command));
    const AlgebraInput input = ReadAlgebraInput(ws, command);
    int reports = 0, last_done = -1, last_total = 0;
    ComputeAlgebra(input, {[&](int done, int total) {
                             ++reports;
                             EXPECT_GT(done, last_done);
                             EXPECT_LT(done, total);
                             last_done = done;
                             last_total = total;
                           },
                           nullptr});
    EXPECT_GE(reports, 3);
    EXPECT_GT(last_done, last_total / 2);  // it got near the end, reporting
    std::atomic<bool> cancel{true};
    reports = 0;
    EXPECT_THROW(ComputeAlgebra(input, {[&](int, int) { ++reports; }, &cancel}), Cancelled);
    EXPECT_EQ(reports, 1);
  }
  ws.exact_values = true;
}

// Work a cancelled command left running: a new command computes beside one of them, and
// waits while two run on, until one ends or it is itself cancelled.
TEST(AbandonedWork, ANewCommandWaitsWhileTwoCancelledOnesRunOn) {
  AbandonedWork work;
  std::atomic<bool> cancel{false};
  work.Abandon();
  EXPECT_TRUE(work.WaitForRoom(cancel));  // one beside it: no wait
  work.Abandon();
  std::atomic<bool> passed{false};
  std::thread waiter([&] { passed = work.WaitForRoom(cancel); });
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FALSE(passed);
  work.Ended();
  waiter.join();
  EXPECT_TRUE(passed);
  work.Abandon();
  std::thread cancelled([&] { passed = work.WaitForRoom(cancel); });
  cancel = true;
  cancelled.join();
  EXPECT_FALSE(passed);
  EXPECT_EQ(work.Running(), 2);
}

// FLINT's exact work reads no cancel flag: long exact work runs apart and a cancel ends it at
// once, leaving no process behind.
TEST_F(Algebra, CancellingStopsTheExactWorkWithinASecond) {
  std::mt19937 random(5);
  std::uniform_int_distribution<long long> digits(100000000000000, 999999999999999);
  auto run = [&](AlgebraCommand command, int rows, int cols) {
    SCOPED_TRACE(static_cast<int>(command));
    Rows matrix(rows, std::vector<std::string>(cols));
    for (auto& row : matrix)
      for (auto& cell : row) cell = "0." + std::to_string(digits(random));
    testing::SetData(ws, matrix);
    const AlgebraInput input = ReadAlgebraInput(ws, command);
    ASSERT_NE(input.exact, nullptr);
    std::atomic<bool> cancel{false};
    std::atomic<bool> cancelled{false};
    std::thread work([&] {
      try {
        ComputeAlgebra(input, {nullptr, &cancel});
      } catch (const Cancelled&) {
        cancelled = true;
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto asked = std::chrono::steady_clock::now();
    cancel = true;
    work.join();
    EXPECT_TRUE(cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left
  };
  run(AlgebraCommand::kInverse, 120, 120);
  run(AlgebraCommand::kReducedForm, 80, 160);
  run(AlgebraCommand::kSolve, 80, 161);
  run(AlgebraCommand::kDeterminant, 300, 300);
}

// What a child computed comes back whole: small and large integers of either sign, integer and
// rational matrices, counts.
TEST(StoppableCall, CarriesEveryKindOfValueBack) {
  std::atomic<bool> cancel{false};
  algebra::Integer small, large;
  algebra::ZMatrix integers(2, 2);
  algebra::QMatrix rationals(1, 2);
  slong count = 0;
  const pid_t caller = getpid();
  pid_t computed_in = 0;
  algebra::StoppableCall(
      {nullptr, &cancel}, 10,
      [&] {
        computed_in = getpid();
        fmpz_set_si(small.get(), -7);
        fmpz_set_str(large.get(), "-123456789012345678901234567890123456789", 10);
        fmpz_set_si(fmpz_mat_entry(integers.get(), 0, 1), COEFF_MAX);
        fmpz_pow_ui(fmpz_mat_entry(integers.get(), 1, 0), large.get(), 3);
        fmpq_set_si(fmpq_mat_entry(rationals.get(), 0, 1), -22, 7);
        count = 41;
      },
      [&](algebra::Carrier& carrier) {
        carrier.Carry(small.get());
        carrier.Carry(large.get());
        carrier.Carry(integers.get());
        carrier.Carry(rationals.get());
        carrier.Carry(count);
      });
  EXPECT_EQ(computed_in, 0);  // set in the child only
  EXPECT_EQ(getpid(), caller);
  EXPECT_EQ(fmpz_get_si(small.get()), -7);
  char* text = fmpz_get_str(nullptr, 10, large.get());
  EXPECT_STREQ(text, "-123456789012345678901234567890123456789");
  flint_free(text);
  EXPECT_EQ(fmpz_get_si(fmpz_mat_entry(integers.get(), 0, 1)), COEFF_MAX);
  algebra::Integer cube;
  fmpz_pow_ui(cube.get(), large.get(), 3);
  EXPECT_TRUE(fmpz_equal(fmpz_mat_entry(integers.get(), 1, 0), cube.get()));
  EXPECT_TRUE(fmpz_is_zero(fmpz_mat_entry(integers.get(), 0, 0)));
  EXPECT_EQ(fmpz_get_si(fmpq_mat_entry_num(rationals.get(), 0, 1)), -22);
  EXPECT_EQ(fmpz_get_si(fmpq_mat_entry_den(rationals.get(), 0, 1)), 7);
  EXPECT_EQ(count, 41);
}

// The multimodular adjugate against what defines it: adj(Z) Z = det Z · E, det Z as FLINT's
// determinant finds it. Some cases make the first primes it tries divide det Z; a zero row and
// a rank of n − 1 are found singular.
TEST(ModularAdjugate, AdjugateTimesTheMatrixIsTheDeterminant) {
  std::vector<mp_limb_t> first_primes;
  for (mp_limb_t p = UWORD(1) << (FLINT_BITS - 2); first_primes.size() < 2;) {
    do {
      --p;
    } while (!n_is_prime(p));
    first_primes.push_back(p);
  }
  flint_rand_t state;
  flint_randinit(state);
  // diag(d...) hidden by row and column additions, which keep the determinant.
  auto hidden = [&](std::vector<mp_limb_t> diagonal, int n) {
    auto z = std::make_unique<algebra::ZMatrix>(n, n);
    for (int i = 0; i < n; ++i)
      fmpz_set_ui(fmpz_mat_entry(z->get(), i, i),
                  i < static_cast<int>(diagonal.size()) ? diagonal[i] : 1);
    for (int step = 0; step < 6 * n; ++step) {
      const slong i = n_randint(state, n), j = (i + 1 + n_randint(state, n - 1)) % n;
      const slong factor = static_cast<slong>(n_randint(state, 7)) - 3;
      for (slong k = 0; k < n; ++k)
        fmpz_addmul_si(fmpz_mat_entry(z->get(), i, k), fmpz_mat_entry(z->get(), j, k), factor);
      for (slong k = 0; k < n; ++k)
        fmpz_addmul_si(fmpz_mat_entry(z->get(), k, j), fmpz_mat_entry(z->get(), k, i), factor);
    }
    return z;
  };
  struct Case {
    std::string name;
    std::unique_ptr<algebra::ZMatrix> z;
    bool regular;
  };
  std::vector<Case> cases;
  cases.push_back({"det = the first prime", hidden({first_primes[0]}, 16), true});
  cases.push_back(
      {"det = the first two primes", hidden({first_primes[0], first_primes[1]}, 16), true});
  auto large = std::make_unique<algebra::ZMatrix>(15, 15);
  fmpz_mat_randtest(large->get(), state, 300);
  cases.push_back({"300-bit entries", std::move(large), true});
  auto one = std::make_unique<algebra::ZMatrix>(1, 1);
  fmpz_set_si(fmpz_mat_entry(one->get(), 0, 0), -7);
  cases.push_back({"1 x 1", std::move(one), true});
  auto zero_row = hidden({}, 14);
  for (slong k = 0; k < 14; ++k) fmpz_zero(fmpz_mat_entry(zero_row->get(), 5, k));
  cases.push_back({"a zero row", std::move(zero_row), false});
  auto dependent = hidden({2, 3}, 20);
  for (slong k = 0; k < 20; ++k)
    fmpz_add(fmpz_mat_entry(dependent->get(), 19, k), fmpz_mat_entry(dependent->get(), 3, k),
             fmpz_mat_entry(dependent->get(), 11, k));
  cases.push_back({"rank n - 1", std::move(dependent), false});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const slong n = fmpz_mat_nrows(c.z->get());
    algebra::ZMatrix adjugate(n, n), product(n, n), scaled(n, n);
    algebra::Integer det, expected;
    ASSERT_EQ(algebra::ModularAdjugate(c.z->get(), adjugate.get(), det.get()), c.regular);
    if (!c.regular) continue;
    fmpz_mat_det(expected.get(), c.z->get());
    EXPECT_TRUE(fmpz_equal(det.get(), expected.get()));
    if (c.name.rfind("det = ", 0) == 0) {
      EXPECT_EQ(fmpz_fdiv_ui(det.get(), first_primes[0]), 0u);
    }
    fmpz_mat_mul(product.get(), adjugate.get(), c.z->get());
    fmpz_mat_one(scaled.get());
    fmpz_mat_scalar_mul_fmpz(scaled.get(), scaled.get(), det.get());
    EXPECT_TRUE(fmpz_mat_equal(product.get(), scaled.get()));
  }
  flint_randclear(state);
}

TEST_F(Algebra, CancellingStopsThe80BitWorkAndUndoGivesBackTheState) {
  ws.SpinEdit1.SetText("200");
  ws.SpinEdit2.SetText("200");
  Button13Click(ws);
  ws.exact_values = false;  // the 80-bit path reports progress
  const AlgebraInput input = ReadAlgebraInput(ws, AlgebraCommand::kInverse);
  ws.exact_values = true;
  std::atomic<bool> cancel{true};
  int reported = 0;
  EXPECT_THROW(ComputeAlgebra(input, {[&](int, int) { ++reported; }, &cancel}), Cancelled);
  EXPECT_EQ(reported, 1);

  History history(ws);
  const Rows before = testing::Matrix(ws.StringGrid2);
  history.BeginStep();
  RunAlgebraCommand(ws, AlgebraCommand::kInverse);
  history.EndStep();
  EXPECT_EQ(ws.StringGrid2.RowCount(), 200);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(testing::Matrix(ws.StringGrid2), before);
}

}  // namespace
}  // namespace linearium
