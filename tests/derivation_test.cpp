// Derivations checked by recomputing them: each listed row operation applied to the matrix
// before it gives the matrix shown after it, and the last gives FLINT's result; each
// determinant term's value and their sum agree with the exact determinant; and worked tables.
#include "derivation/derivation.h"

#include <flint/fmpq_mat.h>
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "exact/exact.h"

namespace linearium::derivation {
namespace {

// FLINT's answers, to check the derivations against.
struct Flint {
  explicit Flint(const Matrix& a) {
    fmpq_mat_init(m, static_cast<slong>(a.size()), static_cast<slong>(a[0].size()));
    for (std::size_t r = 0; r < a.size(); ++r)
      for (std::size_t c = 0; c < a[r].size(); ++c)
        fmpq_set_mpq(fmpq_mat_entry(m, r, c), a[r][c].get_mpq_t());
  }
  ~Flint() { fmpq_mat_clear(m); }
  Matrix Reduced() const {
    fmpq_mat_t out;
    fmpq_mat_init(out, fmpq_mat_nrows(m), fmpq_mat_ncols(m));
    fmpq_mat_rref(out, m);
    Matrix result = Of(out);
    fmpq_mat_clear(out);
    return result;
  }
  mpq_class Determinant() const {
    fmpq_t det;
    fmpq_init(det);
    fmpq_mat_det(det, m);
    mpq_class value;
    fmpq_get_mpq(value.get_mpq_t(), det);
    fmpq_clear(det);
    return value;
  }
  static Matrix Of(const fmpq_mat_t x) {
    Matrix result(fmpq_mat_nrows(x), std::vector<mpq_class>(fmpq_mat_ncols(x)));
    for (slong r = 0; r < fmpq_mat_nrows(x); ++r)
      for (slong c = 0; c < fmpq_mat_ncols(x); ++c)
        fmpq_get_mpq(result[r][c].get_mpq_t(), fmpq_mat_entry(x, r, c));
    return result;
  }
  fmpq_mat_t m;
};

Matrix Random(int rows, int cols, unsigned seed, int rank_cut = -1) {
  std::mt19937 random(seed);
  Matrix m(rows, std::vector<mpq_class>(cols));
  for (auto& row : m)
    for (auto& x : row) {
      x = mpq_class(static_cast<int>(random() % 11) - 5, 1 + random() % 3);
      x.canonicalize();
    }
  // Rows past rank_cut repeat the first ones: a deficient rank.
  for (int r = rank_cut; rank_cut >= 0 && r < rows; ++r) m[r] = m[r - rank_cut];
  return m;
}

// The operation a step's text names, as a student reads it: "R1 ↔ R3", "R3 ← 1/5·R3",
// "R2 ← R2 − 3/2·R1" (rows counted from 1).
RowOperation Parsed(const std::string& text) {
  static const std::regex swap("R(\\d+) ↔ R(\\d+)");
  static const std::regex scale("R(\\d+) ← (-?\\d+(?:/\\d+)?)·R(\\d+)");
  static const std::regex add("R(\\d+) ← R(\\d+) (−|\\+) (?:(\\d+(?:/\\d+)?)·)?R(\\d+)");
  std::smatch m;
  RowOperation op;
  if (std::regex_match(text, m, swap)) {
    op.kind = RowOperation::Kind::kSwap;
    op.target = std::stoi(m[1]) - 1;
    op.source = std::stoi(m[2]) - 1;
    EXPECT_NE(op.target, op.source) << text;
  } else if (std::regex_match(text, m, scale)) {
    op.kind = RowOperation::Kind::kScale;
    op.target = std::stoi(m[1]) - 1;
    op.factor = mpq_class(m[2].str());
    EXPECT_EQ(m[1], m[3]) << text;
  } else if (std::regex_match(text, m, add)) {
    op.kind = RowOperation::Kind::kAdd;
    op.target = std::stoi(m[1]) - 1;
    op.source = std::stoi(m[5]) - 1;
    op.factor = m[4].matched ? mpq_class(m[4].str()) : mpq_class(1);
    if (m[3] == "−") op.factor = -op.factor;
    EXPECT_EQ(m[1], m[2]) << text;
    EXPECT_NE(op.target, op.source) << text;
  } else {
    ADD_FAILURE() << "not a row operation: " << text;
  }
  return op;
}

// Replays the operations the steps' texts name from the first matrix shown; returns the last
// matrix.
Matrix Replayed(const Derivation& d) {
  Matrix m = d.steps.at(0).matrix;
  for (const Step& step : d.steps) {
    if (step.kind != Step::Kind::kOperation) continue;
    Parsed(step.text).ApplyTo(m);
    if (!step.matrix.empty()) {
      EXPECT_EQ(step.matrix, m) << step.text;
    }
  }
  return m;
}

const Matrix& Final(const Derivation& d) {
  for (auto it = d.steps.rbegin(); it != d.steps.rend(); ++it)
    if (it->kind == Step::Kind::kMatrix && it->text == "Итог:") return it->matrix;
  ADD_FAILURE() << "no final matrix";
  return d.steps.front().matrix;
}

std::string Notes(const Derivation& d) {
  std::string notes;
  for (const Step& step : d.steps)
    if (step.kind == Step::Kind::kNote || step.kind == Step::Kind::kTerm) notes += step.text + "\n";
  return notes;
}

TEST(Derivation, RowOperationsReplayToFlintsReducedForm) {
  const struct {
    int rows, cols, rank_cut;
  } shapes[] = {{3, 3, -1}, {4, 6, 2}, {5, 3, -1}, {6, 6, 3}, {13, 13, -1}, {1, 4, -1}};
  unsigned seed = 1;
  for (const auto& shape : shapes)
    for (const Purpose purpose : {Purpose::kRank, Purpose::kReducedForm, Purpose::kSolve}) {
      SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.cols);
      const Matrix a = Random(shape.rows, shape.cols, ++seed, shape.rank_cut);
      const Derivation d = RowReduction(a, purpose);
      const Matrix replayed = Replayed(d);
      EXPECT_EQ(replayed, Final(d));
      EXPECT_EQ(replayed, Flint(a).Reduced());
      // Matrices are shown up to 12 x 12 only.
      for (const Step& step : d.steps) {
        if (step.kind == Step::Kind::kOperation) {
          EXPECT_EQ(step.matrix.empty(), shape.rows > kMostShown || shape.cols > kMostShown);
        }
      }
    }
}

TEST(Derivation, DeterminantsAgreeWithTheExactValue) {
  for (int n = 2; n <= 4; ++n) {
    const Matrix a = Random(n, n, 40 + n);
    const mpq_class exact = Flint(a).Determinant();
    const Derivation d = DeterminantExpansion(a);
    mpq_class sum = 0;
    int terms = 0;
    for (const Step& step : d.steps)
      if (step.kind == Step::Kind::kTerm) {
        sum += step.value;
        ++terms;
      }
    EXPECT_EQ(terms, n);
    EXPECT_EQ(sum, exact);
    EXPECT_NE(Notes(d).find("det A = "), std::string::npos);
    // By elimination: the pivots' product and the swaps' sign.
    const std::string by_rows = Notes(RowReduction(a, Purpose::kDeterminant));
    EXPECT_NE(by_rows.find(" = " + ExactText(exact) + "\n"), std::string::npos) << by_rows;
  }
}

TEST(Derivation, WorkedTables) {
  // A 3 x 3 determinant along the first row.
  const Matrix a = {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
  EXPECT_EQ(Notes(DeterminantExpansion(a)),
            "Разложение по первой строке:\nM11 = 11\n+ a11·M11 = 2·11 = 22\nM12 = 4\n"
            "− a12·M12 = −1·4 = -4\nM13 = 1\n+ a13·M13 = 0·1 = 0\ndet A = 22 + (-4) + 0 = 18\n");
  // A 2 x 2 inverse, operation by operation.
  const Derivation inverse = RowReduction({{2, 1}, {4, 3}}, Purpose::kInverse);
  std::string operations;
  for (const Step& step : inverse.steps)
    if (step.kind == Step::Kind::kOperation) operations += step.text + "\n";
  EXPECT_EQ(operations, "R1 ← 1/2·R1\nR2 ← R2 − 4·R1\nR1 ← R1 − 1/2·R2\n");
  EXPECT_EQ(inverse.steps.back().matrix, (Matrix{{mpq_class(3, 2), -mpq_class(1, 2)}, {-2, 1}}));
  // Entry (2, 1) of a 2 x 3 by 3 x 2 product.
  const Derivation product = ProductEntry({4, 5, 6}, {mpq_class(1, 2), -1, 2}, 1, 0);
  EXPECT_EQ(Notes(product), "4·1/2 = 2\n5·(-1) = -5\n6·2 = 12\nСумма: 2 + (-5) + 12 = 9\n");
  // Systems: inconsistent, down to 0 = 1 and the equation it came from (the third, moved up
  // by a swap); underdetermined, read as the status line names the result's columns.
  const std::string inconsistent =
      Notes(RowReduction({{0, 1, 1}, {0, 2, 2}, {1, 1, 1}, {1, 1, 2}}, Purpose::kSolve));
  EXPECT_NE(inconsistent.find("Строка 3: 0 = 1, система несовместна: решений нет\n"
                              "Она получена из уравнения 4 исходной системы"),
            std::string::npos)
      << inconsistent;
  EXPECT_EQ(Notes(RowReduction({{1, 2, 0, 1, -8}, {0, 0, 1, 2, 4}}, Purpose::kSolve)),
            "Ведущие неизвестные: x1 x3\nСвободные неизвестные: x2 x4\nx1 = -8 − 2·x2 − x4\n"
            "x3 = 4 − 2·x4\n"
            "Бесконечно много решений: x = столбец 1 + x2·столбец 2 + x4·столбец 3\n"
            "Столбец 1: частное решение, все свободные неизвестные равны 0\n"
            "Столбец 2: при x2 = 1, остальных свободных 0 и нулевой правой части\n"
            "Столбец 3: при x4 = 1, остальных свободных 0 и нулевой правой части\n");
  EXPECT_EQ(Notes(RowReduction({{1, -1, 0}}, Purpose::kSolve)).find("x1 = x2\n"),
            std::string("Ведущие неизвестные: x1\nСвободные неизвестные: x2\n").size());
  // An inverse that does not exist: the zero row of A's half.
  EXPECT_NE(Notes(RowReduction({{1, 2}, {2, 4}}, Purpose::kInverse))
                .find("Строка 2: в левой половине одни нули, ранг A = 1 < 2, "
                      "определитель равен 0: обратной матрицы нет"),
            std::string::npos);
}

// The determinant as a student checks it: replacements and swaps only, each swap said, the
// triangular matrix, and its diagonal with the swaps' sign.
TEST(Derivation, TheDeterminantByEliminationCanBeCheckedByHand) {
  const Derivation d = RowReduction({{0, 2, 1}, {2, -1, 0}, {4, -2, 3}}, Purpose::kDeterminant);
  std::string operations;
  for (const Step& step : d.steps)
    if (step.kind == Step::Kind::kOperation) {
      operations += step.text + "\n";
      EXPECT_NE(step.operation.kind, RowOperation::Kind::kScale);
    }
  EXPECT_EQ(operations, "R1 ↔ R2\nR3 ← R3 − 2·R1\n");
  EXPECT_NE(Notes(d).find("Перестановка строк: знак определителя меняется"), std::string::npos);
  const Matrix triangular = {{2, -1, 0}, {0, 2, 1}, {0, 0, 3}};
  EXPECT_EQ(Replayed(d), triangular);
  EXPECT_NE(Notes(d).find("det A = (−1)^1 · 2 · 2 · 3 = -12\n"), std::string::npos) << Notes(d);
  // A column without a pivot ends it at 0.
  EXPECT_NE(Notes(RowReduction({{1, 2, 3}, {2, 4, 6}, {0, 0, 1}}, Purpose::kDeterminant))
                .find("Ведущего элемента в столбце 2 нет: det A = 0"),
            std::string::npos);
  // Random ones of every order agree with FLINT, and no row is ever scaled.
  for (int n = 2; n <= 7; ++n) {
    const Matrix a = Random(n, n, 90 + n, n == 6 ? 4 : -1);
    const Derivation random = RowReduction(a, Purpose::kDeterminant);
    Replayed(random);
    EXPECT_NE(Notes(random).find(" = " + ExactText(Flint(a).Determinant()) + "\n"),
              std::string::npos)
        << Notes(random);
  }
}

// An augmented matrix is drawn with its bar: before b of a system, before E of [A | E].
TEST(Derivation, AugmentedMatricesCarryTheirBar) {
  for (const Step& step : RowReduction({{1, 2, 3}, {4, 5, 6}}, Purpose::kSolve).steps)
    if (!step.matrix.empty()) {
      EXPECT_EQ(step.bar, 2) << step.text;
    }
  const Derivation inverse = RowReduction({{2, 1}, {4, 3}}, Purpose::kInverse);
  EXPECT_EQ(inverse.steps.front().bar, 2);
  EXPECT_EQ(inverse.steps.back().bar, -1);  // the inverse alone
  for (const Step& step : RowReduction({{1, 2}, {3, 4}}, Purpose::kRank).steps)
    EXPECT_EQ(step.bar, -1);
}

TEST(Derivation, AtMostFiveHundredOperationsAreListed) {
  const Matrix a = Random(30, 30, 7);
  const Derivation d = RowReduction(a, Purpose::kReducedForm);
  int listed = 0;
  for (const Step& step : d.steps) listed += step.kind == Step::Kind::kOperation;
  EXPECT_EQ(listed, kMostOperations);
  EXPECT_GT(d.operations_left_out, 0);
  EXPECT_NE(Notes(d).find("… и ещё " + std::to_string(d.operations_left_out) + " операций"),
            std::string::npos);
  EXPECT_EQ(Final(d), Flint(a).Reduced());  // the result is whole all the same
}

// A reduction built on the panel's thread stops at the next row operation once asked to.
TEST(Derivation, AReductionStopsWhenAsked) {
  const Matrix a = Random(6, 6, 3);
  std::atomic<bool> stop{false};
  EXPECT_EQ(Final(RowReduction(a, Purpose::kInverse, &stop)),
            Final(RowReduction(a, Purpose::kInverse)));
  stop = true;
  EXPECT_THROW(RowReduction(a, Purpose::kInverse, &stop), Stopped);
}

}  // namespace
}  // namespace linearium::derivation
