#include "derivation/derivation.h"

#include <cstdlib>
#include <utility>

#include "exact/exact.h"

namespace linearium::derivation {
namespace {

std::string Row(int r) { return "R" + std::to_string(r + 1); }

Matrix Without(const Matrix& a, int row, int col) {
  Matrix minor;
  for (int r = 0; r < static_cast<int>(a.size()); ++r) {
    if (r == row) continue;
    std::vector<mpq_class> line;
    for (int c = 0; c < static_cast<int>(a[r].size()); ++c)
      if (c != col) line.push_back(a[r][c]);
    minor.push_back(std::move(line));
  }
  return minor;
}

// The determinant of a small matrix along its first row.
mpq_class Expanded(const Matrix& a) {
  const int n = static_cast<int>(a.size());
  if (n == 1) return a[0][0];
  mpq_class sum = 0;
  for (int c = 0; c < n; ++c) {
    const mpq_class term = a[0][c] * Expanded(Without(a, 0, c));
    sum += c % 2 == 0 ? term : mpq_class(-term);
  }
  return sum;
}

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
  if (n == 2) {
    value = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    line =
        Factor(m[0][0]) + "·" + Factor(m[1][1]) + " − " + Factor(m[0][1]) + "·" + Factor(m[1][0]);
  } else {
    line.clear();
    for (int c = 0; c < n; ++c) {
      const mpq_class minor = Expanded(Without(m, 0, c));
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
  Step struck = Shown(a, "Вычёркиваем строку " + std::to_string(r + 1) + " и столбец " +
                             std::to_string(c + 1) + ":");
  struck.struck_row = r;
  struck.struck_col = c;
  d.steps.push_back(std::move(struck));
  Matrix minor = Without(a, r, c);
  std::string line;
  const mpq_class value = ExpandedLine(minor, line);
  d.steps.push_back(Shown(std::move(minor), name + " = det"));
  d.steps.push_back(Note(name + " = " + line));
  return value;
}

// The cofactor (r, c) from its minor's value, by the sign rule.
mpq_class CofactorSteps(Derivation& d, const Matrix& a, int r, int c) {
  const std::string at = std::to_string(r + 1) + std::to_string(c + 1);
  const mpq_class minor = MinorSteps(d, a, r, c, "M" + at);
  const bool odd = (r + c) % 2 != 0;
  const mpq_class cofactor = odd ? mpq_class(-minor) : minor;
  d.steps.push_back(Note("A" + at + " = (−1)^(" + std::to_string(r + 1) + "+" +
                         std::to_string(c + 1) + ")·M" + at + " = " + (odd ? "−" : "") +
                         Factor(minor) + " = " + ExactText(cofactor)));
  return cofactor;
}

}  // namespace

Step Note(std::string text) {
  Step step;
  step.text = std::move(text);
  return step;
}

Step Shown(Matrix m, std::string text) {
  Step step;
  step.kind = Step::Kind::kMatrix;
  step.text = std::move(text);
  step.matrix = std::move(m);
  return step;
}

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
      for (mpq_class& x : m[target]) x *= factor;
      return;
    case Kind::kAdd:
      for (std::size_t c = 0; c < m[target].size(); ++c) m[target][c] += factor * m[source][c];
      return;
  }
}

Derivation DeterminantExpansion(const Matrix& a) {
  const int n = static_cast<int>(a.size());
  Derivation d;
  d.title = "Определитель порядка " + std::to_string(n);
  d.steps.push_back(Shown(a, "A ="));
  if (n == 2) {
    const mpq_class first = a[0][0] * a[1][1], second = a[0][1] * a[1][0];
    Step t1;
    t1.kind = Step::Kind::kTerm;
    t1.text = "a11·a22 = " + Factor(a[0][0]) + "·" + Factor(a[1][1]) + " = " + ExactText(first);
    t1.value = first;
    Step t2 = t1;
    t2.text = "− a12·a21 = −" + Factor(a[0][1]) + "·" + Factor(a[1][0]) + " = " +
              ExactText(mpq_class(-second));
    t2.value = -second;
    d.steps.push_back(t1);
    d.steps.push_back(t2);
    d.steps.push_back(Note("det A = " + ExactText(first - second)));
    return d;
  }
  d.steps.push_back(Note("Разложение по первой строке:"));
  mpq_class sum = 0;
  std::string sum_text;
  for (int c = 0; c < n; ++c) {
    const Matrix minor = Without(a, 0, c);
    const mpq_class minor_value = Expanded(minor);
    const int sign = c % 2 == 0 ? 1 : -1;
    Step term;
    term.kind = Step::Kind::kTerm;
    term.value = a[0][c] * minor_value * sign;
    term.text = std::string(sign > 0 ? "+" : "−") + " " + Entry("a", 0, c) + "·M1" +
                std::to_string(c + 1) + " = " + (sign > 0 ? "" : "−") + Factor(a[0][c]) + "·" +
                Factor(minor_value) + " = " + ExactText(term.value);
    d.steps.push_back(Shown(minor, "M1" + std::to_string(c + 1) + " = det"));
    d.steps.push_back(Note("M1" + std::to_string(c + 1) + " = " + ExactText(minor_value)));
    d.steps.push_back(term);
    sum += term.value;
    sum_text += (c == 0 ? "" : " + ") + Factor(term.value);
  }
  d.steps.push_back(Note("det A = " + sum_text + " = " + ExactText(sum)));
  return d;
}

Derivation RowReduction(const Matrix& a, Purpose purpose, const std::atomic<bool>* stop) {
  const int rows = static_cast<int>(a.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(a[0].size());
  Matrix m = a;
  // The inverse reduces [A | I]; pivots are sought in A's columns only, and a system's in its
  // unknowns' and b's alike (a pivot in b's column is the contradiction 0 = 1).
  if (purpose == Purpose::kInverse)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < rows; ++c) m[r].push_back(r == c ? 1 : 0);
  const int pivot_cols = cols;
  Derivation d;
  const char* titles[] = {"Ранг матрицы", "Приведённый ступенчатый вид", "Решение системы",
                          "Определитель", "Обратная матрица"};
  d.title = titles[static_cast<int>(purpose)];
  d.steps.push_back(Shown(m, purpose == Purpose::kInverse ? "[A | E] =" : "A ="));
  int listed = 0;
  auto apply = [&](RowOperation op) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw Stopped{};
    op.ApplyTo(m);
    if (listed == kMostOperations) {
      ++d.operations_left_out;
      return;
    }
    ++listed;
    Step step;
    step.kind = Step::Kind::kOperation;
    step.text = op.Text();
    step.operation = op;
    if (Small(m)) step.matrix = m;
    d.steps.push_back(std::move(step));
  };
  std::vector<int> pivots;
  mpq_class pivot_product = 1;
  int swaps = 0;
  for (int c = 0, r = 0; c < pivot_cols && r < rows; ++c) {
    int p = r;
    while (p < rows && m[p][c] == 0) ++p;
    if (p == rows) continue;
    if (p != r) {
      apply({RowOperation::Kind::kSwap, r, p, 0});
      ++swaps;
    }
    if (m[r][c] != 1) {
      pivot_product *= m[r][c];
      apply({RowOperation::Kind::kScale, r, r, mpq_class(1 / m[r][c])});
    }
    for (int i = 0; i < rows; ++i)
      if (i != r && m[i][c] != 0) apply({RowOperation::Kind::kAdd, i, r, mpq_class(-m[i][c])});
    pivots.push_back(c);
    ++r;
  }
  if (d.operations_left_out > 0)
    d.steps.push_back(Note("… и ещё " + std::to_string(d.operations_left_out) + " операций"));
  const int rank = static_cast<int>(pivots.size());
  d.steps.push_back(Shown(m, "Итог:"));
  switch (purpose) {
    case Purpose::kRank:
      d.steps.push_back(Note("Ведущих элементов: " + std::to_string(rank) +
                             ", ранг матрицы: " + std::to_string(rank)));
      break;
    case Purpose::kReducedForm:
      d.steps.push_back(Note("Приведённый ступенчатый вид получен"));
      break;
    case Purpose::kDeterminant:
      if (rank < rows) {
        d.steps.push_back(Note("Ведущих элементов меньше порядка: det A = 0"));
      } else {
        const mpq_class det = swaps % 2 == 0 ? pivot_product : mpq_class(-pivot_product);
        d.steps.push_back(Note("det A = (−1)^" + std::to_string(swaps) +
                               " · произведение ведущих элементов = " + ExactText(det)));
      }
      break;
    case Purpose::kInverse:
      if (rank < rows) {
        d.steps.push_back(Note("Ранг " + std::to_string(rank) + " < " + std::to_string(rows) +
                               ": обратной матрицы нет"));
      } else {
        Matrix inverse;
        for (const auto& line : m) inverse.emplace_back(line.begin() + cols, line.end());
        d.steps.push_back(Shown(inverse, "A⁻¹ = правая половина:"));
      }
      break;
    case Purpose::kSolve: {
      const int unknowns = cols - 1;
      if (!pivots.empty() && pivots.back() == unknowns) {
        d.steps.push_back(
            Note("Строка " + std::to_string(rank) + ": 0 = 1, система несовместна: решений нет"));
        break;
      }
      std::vector<bool> is_pivot(unknowns, false);
      for (const int c : pivots) is_pivot[c] = true;
      std::string pivot_names, free_names;
      for (int c = 0; c < unknowns; ++c)
        (is_pivot[c] ? pivot_names : free_names) += " x" + std::to_string(c + 1);
      d.steps.push_back(Note("Ведущие неизвестные:" + pivot_names));
      if (free_names.empty()) {
        d.steps.push_back(Note("Свободных неизвестных нет: решение единственное"));
      } else {
        d.steps.push_back(Note("Свободные неизвестные:" + free_names));
      }
      for (int i = 0; i < rank; ++i) {
        std::string line = "x" + std::to_string(pivots[i] + 1) + " = " + ExactText(m[i][unknowns]);
        for (int c = 0; c < unknowns; ++c)
          if (!is_pivot[c] && m[i][c] != 0)
            line += (m[i][c] > 0 ? " − " : " + ") + ExactText(abs(m[i][c])) + "·x" +
                    std::to_string(c + 1);
        d.steps.push_back(Note(line));
      }
      break;
    }
  }
  return d;
}

Derivation ProductEntry(const std::vector<mpq_class>& row, const std::vector<mpq_class>& column,
                        int r, int c) {
  Derivation d;
  d.title = "Элемент (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
            ") произведения: строка " + std::to_string(r + 1) + " на столбец " +
            std::to_string(c + 1);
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
  d.steps.push_back(Note("Сумма: " + sum_text + " = " + ExactText(sum)));
  return d;
}

Derivation MinorEntry(const Matrix& a, int r, int c, bool cofactor) {
  Derivation d;
  const std::string at = std::to_string(r + 1) + std::to_string(c + 1);
  if (!cofactor) {
    d.title = "Минор M" + at;
    MinorSteps(d, a, r, c, "M" + at);
    return d;
  }
  d.title = "Алгебраическое дополнение A" + at;
  CofactorSteps(d, a, r, c);
  return d;
}

Derivation InverseEntry(const Matrix& a, int r, int c) {
  Derivation d;
  d.title = "Элемент (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
            ") обратной матрицы: A" + std::to_string(c + 1) + std::to_string(r + 1) + " / det A";
  d.steps.push_back(Shown(a, "A ="));
  std::string line;
  const mpq_class det = ExpandedLine(a, line);
  d.steps.push_back(Note("det A = " + line));
  if (det == 0) {
    d.steps.push_back(Note("det A = 0: обратной матрицы нет"));
    return d;
  }
  // The adjugate's entry (r, c) is the cofactor of entry (c, r).
  const mpq_class cofactor = CofactorSteps(d, a, c, r);
  d.steps.push_back(Note("A⁻¹ (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) + ") = A" +
                         std::to_string(c + 1) + std::to_string(r + 1) +
                         " / det A = " + ExactText(cofactor) + " / " + Factor(det) + " = " +
                         ExactText(mpq_class(cofactor / det))));
  return d;
}

}  // namespace linearium::derivation
