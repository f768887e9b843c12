#include "derivation/result_cell.h"

#include <string>
#include <utility>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "workspace/cell_grid.h"

namespace linearium::derivation {
namespace {

using Kind = CellOrigin::Kind;

Derivation OneNote(std::string text) {
  Derivation d;
  d.steps.push_back(Note(std::move(text)));
  return d;
}

// Why the values read have no exact value, or nullptr when they all have one.
const char* Missing(const std::vector<std::vector<Exact>>& values) {
  for (const auto& row : values)
    for (const Exact& x : row) {
      if (x.state == Exact::State::kTooLarge)
        return "Точное значение прочитанной ячейки длиннее 10000 цифр: ход решения не построить.";
      if (!x.Known()) return "У прочитанной ячейки нет точного значения: ход решения не построить.";
    }
  return nullptr;
}

Matrix Values(const std::vector<std::vector<Exact>>& values) {
  Matrix m;
  for (const auto& row : values) {
    m.emplace_back();
    for (const Exact& x : row) m.back().push_back(x.value);
  }
  return m;
}

bool Whole(Kind kind) { return kind == Kind::kDeterminant || kind >= Kind::kRank; }

// The derivation of the whole command on the matrix it read.
Derivation OfMatrix(const CellOrigin& origin, const std::atomic<bool>* stop = nullptr) {
  if (origin.first.empty())
    return OneNote("Ход решения строится для матриц до " +
                   std::to_string(ResultExplainer::kMostDerived) + " x " +
                   std::to_string(ResultExplainer::kMostDerived) + ", а здесь " +
                   std::to_string(origin.rows) + " x " + std::to_string(origin.cols) + ".");
  if (const char* missing = Missing(origin.first)) return OneNote(missing);
  const Matrix a = Values(origin.first);
  switch (origin.kind) {
    case Kind::kDeterminant:
      return DeterminantExpansion(a);
    case Kind::kRank:
      return RowReduction(a, Purpose::kRank, stop);
    case Kind::kReducedForm:
      return RowReduction(a, Purpose::kReducedForm, stop);
    case Kind::kSolve:
      return RowReduction(a, Purpose::kSolve, stop);
    case Kind::kAnyDeterminant:
      return RowReduction(a, Purpose::kDeterminant, stop);
    default:
      return RowReduction(a, Purpose::kInverse, stop);
  }
}

// The arithmetic of cell (c, r) alone.
Derivation OfCell(const CellOrigin& origin, int c, int r) {
  if (const char* missing = Missing(origin.first)) return OneNote(missing);
  if (const char* missing = Missing(origin.second)) return OneNote(missing);
  const Matrix a = Values(origin.first), b = Values(origin.second);
  const std::string at = "(" + std::to_string(r + 1) + ", " + std::to_string(c + 1) + ")";
  Derivation d;
  switch (origin.kind) {
    case Kind::kSum:
    case Kind::kDifference: {
      const bool sum = origin.kind == Kind::kSum;
      d.title = std::string(sum ? "Сумма" : "Разность") + ", элемент " + at;
      const mpq_class value = sum ? mpq_class(a[0][0] + b[0][0]) : mpq_class(a[0][0] - b[0][0]);
      d.steps.push_back(Note(Entry("c", r, c) + " = " + Entry("a", r, c) + (sum ? " + " : " − ") +
                             Entry("b", r, c) + " = " + ExactText(a[0][0]) + (sum ? " + " : " − ") +
                             Factor(b[0][0]) + " = " + ExactText(value)));
      return d;
    }
    case Kind::kScale:
      d.title = "Произведение на число, элемент " + at;
      d.steps.push_back(Note(Entry("c", r, c) + " = " + Entry("a", r, c) +
                             "·λ = " + Factor(a[0][0]) + "·" + Factor(b[0][0]) + " = " +
                             ExactText(mpq_class(a[0][0] * b[0][0]))));
      return d;
    case Kind::kTranspose:
      d.title = "Транспонирование, элемент " + at;
      d.steps.push_back(
          Note(Entry("c", r, c) + " = " + Entry("a", c, r) + " = " + ExactText(a[0][0])));
      return d;
    case Kind::kProduct:
      return ProductEntry(a[0], b[0], r, c);
    case Kind::kMinors:
    case Kind::kCofactors:
      return MinorEntry(a, r, c, origin.kind == Kind::kCofactors);
    default:
      return InverseEntry(a, r, c);
  }
}

}  // namespace

Explanation Noted(std::string text) {
  return {std::make_shared<const Derivation>(OneNote(std::move(text))), {}, {}};
}

Explanation ResultExplainer::Explain(const CellGrid& grid, int c, int r, bool transposed,
                                     bool defer_long) {
  const ExactSpan* span = nullptr;
  if (const CellGrid::Column* column = grid.StoredColumnAt(c)) span = column->SpanAt(r);
  if (span == nullptr && !transposed && (c != 0 || r != 0))
    return Explain(grid, 0, 0, false, defer_long);
  if (grid.Cells(c, r).empty() && span == nullptr) return Noted("Таблица результата пуста.");
  if (span == nullptr && !transposed)
    return Noted("У результата нет точных значений: ход решения не построить.");
  const std::shared_ptr<const ExactSource> source = span ? span->source : nullptr;
  Explanation explanation;
  const bool same_source = source && !last_source_.expired() &&
                           !last_source_.owner_before(source) && !source.owner_before(last_source_);
  if (same_source && (last_c_ < 0 || (last_c_ == c && last_r_ == r))) {
    explanation.derivation = last_;
  } else {
    // A transposed text is read where it stands now: it is the text read.
    const CellOrigin origin =
        source ? source->Origin(span->column, r, kMostDerived)
               : CellOrigin{Kind::kTranspose, {{CellExact(grid, c, r)}}, {}, 1, 1};
    if (origin.kind == Kind::kNone) return Noted("Для этого результата ход решения не сохранён.");
    const bool whole = Whole(origin.kind);
    pending_source_ = source;
    pending_c_ = whole ? -1 : c;
    pending_r_ = whole ? -1 : r;
    if (whole && defer_long && origin.kind != Kind::kDeterminant && !origin.first.empty() &&
        origin.rows * origin.cols > kMostAtOnce) {
      explanation.build = [origin](const std::atomic<bool>* stop) {
        return OfMatrix(origin, stop);
      };
    } else {
      explanation.derivation =
          std::make_shared<const Derivation>(whole ? OfMatrix(origin) : OfCell(origin, c, r));
      Keep(explanation.derivation);
    }
  }
  // What the calculator wrote there, beside the exact value derived.
  explanation.written = "В ячейке (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
                        "): " + std::string(grid.Cells(c, r));
  if (const Exact exact = CellExact(grid, c, r); exact.Known())
    explanation.written += ", точно " + ExactText(exact.value);
  return explanation;
}

void ResultExplainer::Keep(std::shared_ptr<const Derivation> built) {
  if (pending_source_.expired()) return;  // a transposed text's: built anew each time
  last_source_ = pending_source_;
  last_c_ = pending_c_;
  last_r_ = pending_r_;
  last_ = std::move(built);
}

}  // namespace linearium::derivation
