#include "derivation/result_cell.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "exact/exact.h"
#include "exact/exact_source.h"
#include "workspace/cell_grid.h"
#include "workspace/said.h"

namespace linearium::derivation {
namespace {

using Kind = CellOrigin::Kind;

Derivation OneNote(std::string text) {
  Derivation d;
  d.steps.push_back(Note(std::move(text)));
  return d;
}

// Why the values read have no exact value, or nullptr when they all have one.
const Message* Missing(const std::vector<std::vector<Exact>>& values) {
  for (const auto& row : values)
    for (const Exact& x : row) {
      if (x.state == Exact::State::kTooLarge) return &said::kCellTooLong;
      if (!x.Known()) return &said::kCellNotExact;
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

int Order(const Matrix& a) { return static_cast<int>(a.size()); }

// A determinant the user may derive either way.
bool MethodChoice(Kind kind, const Matrix& a) {
  return (kind == Kind::kDeterminant || kind == Kind::kAnyDeterminant) && Order(a) >= 2 &&
         Order(a) <= 4 && !a.empty() && a[0].size() == a.size();
}

// What a whole matrix's derivation reduces it for; none for a command derived cell by cell.
std::optional<Purpose> PurposeOf(Kind kind) {
  switch (kind) {
    case Kind::kRank:
      return Purpose::kRank;
    case Kind::kReducedForm:
      return Purpose::kReducedForm;
    case Kind::kSolve:
      return Purpose::kSolve;
    case Kind::kDeterminant:
    case Kind::kAnyDeterminant:
      return Purpose::kDeterminant;
    case Kind::kAnyInverse:
      return Purpose::kInverse;
    case Kind::kNullSpace:
      return Purpose::kNullSpace;
    case Kind::kColumnSpace:
      return Purpose::kColumnSpace;
    case Kind::kRowSpace:
      return Purpose::kRowSpace;
    case Kind::kTrace:
    case Kind::kCharacteristic:
    case Kind::kEigenvalues:
    case Kind::kEigenvectors:
    case Kind::kPower:
      break;  // a whole matrix's, but no reduction (Eigen)
    case Kind::kNone:
    case Kind::kSum:
    case Kind::kDifference:
    case Kind::kScale:
    case Kind::kProduct:
    case Kind::kTranspose:
    case Kind::kMinors:
    case Kind::kCofactors:
    case Kind::kInverse:
      break;  // derived cell by cell (OfCell)
  }
  return std::nullopt;
}

// The trace and the eigen commands: a whole matrix's derivation that is no row reduction.
bool Eigen(Kind kind) {
  return kind == Kind::kTrace || kind == Kind::kCharacteristic || kind == Kind::kEigenvalues ||
         kind == Kind::kEigenvectors || kind == Kind::kPower;
}

// A command whose derivation is the whole matrix's, the same for every cell.
bool Whole(Kind kind) { return PurposeOf(kind).has_value() || Eigen(kind); }

// Why a whole matrix is not derived, or empty when it is.
std::string NotDerived(const CellOrigin& origin) {
  if (origin.first.empty())
    return Say(said::kLargestDerived, {ResultExplainer::kMostDerived, origin.rows, origin.cols});
  if (const Message* missing = Missing(origin.first)) return Say(*missing);
  return {};
}

// The derivation of a whole command on the matrix a it read.
Derivation OfMatrix(Kind kind, const Matrix& a, Method method, Watch watch = {},
                    long exponent = 2) {
  if (kind == Kind::kPower) return PowerDerivation(a, exponent);
  if (MethodChoice(kind, a) && method == Method::kExpansion) return DeterminantExpansion(a);
  if (kind == Kind::kTrace) return TraceSteps(a);
  if (kind == Kind::kCharacteristic) return CharacteristicDerivation(a);
  if (kind == Kind::kEigenvalues) return EigenvalueDerivation(a);
  if (kind == Kind::kEigenvectors) return EigenvectorDerivation(a);
  return RowReduction(a, *PurposeOf(kind), watch);
}

// A row reduction planned past the budget: one note saying so.
std::string OverBudget(Kind kind, const Matrix& a) {
  // The eigen derivations are derived up to order kMostEigen: the polynomial's exact work
  // beyond is the command's, not the steps'.
  if (Eigen(kind))
    return kind == Kind::kTrace || Order(a) <= ResultExplainer::kMostEigen
               ? std::string()
               : Say(said::kLargestDerived,
                     {ResultExplainer::kMostEigen, Order(a), static_cast<int>(a[0].size())});
  const double seconds = ReductionSeconds(a, *PurposeOf(kind));
  if (seconds <= ResultExplainer::kMostSeconds) return {};
  return Say(said::kOverBudget,
             {static_cast<long>(seconds), static_cast<int>(ResultExplainer::kMostSeconds)});
}

// The explanation of a derivation of a whole matrix: built at once when it is small or
// defer_long is false, otherwise left to build; the note first, when there is one.
Explanation WholeMatrix(Kind kind, const Matrix& a, Method method, bool defer_long,
                        std::string first_note = {}, long exponent = 2) {
  Explanation explanation;
  explanation.method_choice = MethodChoice(kind, a);
  auto build = [kind, a, method, first_note, exponent](Watch watch) {
    Derivation d = OfMatrix(kind, a, method, watch, exponent);
    if (!first_note.empty()) d.steps.insert(d.steps.begin(), Note(first_note));
    return d;
  };
  if (const std::string over = OverBudget(kind, a); !over.empty()) {
    explanation.derivation = std::make_shared<const Derivation>(OneNote(over));
  } else if (defer_long && !(explanation.method_choice && method == Method::kExpansion) &&
             Order(a) * static_cast<int>(a[0].size()) > ResultExplainer::kMostAtOnce) {
    explanation.columns = std::min(Order(a), static_cast<int>(a[0].size()));
    explanation.build = std::move(build);
  } else {
    explanation.derivation = std::make_shared<const Derivation>(build({}));
  }
  return explanation;
}

// The arithmetic of cell (c, r) alone.
Derivation OfCell(const CellOrigin& origin, int c, int r) {
  if (const Message* missing = Missing(origin.first)) return OneNote(Say(*missing));
  if (const Message* missing = Missing(origin.second)) return OneNote(Say(*missing));
  const Matrix a = Values(origin.first), b = Values(origin.second);
  const std::string at = "(" + std::to_string(r + 1) + ", " + std::to_string(c + 1) + ")";
  Derivation d;
  switch (origin.kind) {
    case Kind::kSum:
    case Kind::kDifference: {
      const bool sum = origin.kind == Kind::kSum;
      d.title = Say(sum ? said::kSumEntryTitle : said::kDifferenceEntryTitle, {at});
      const mpq_class value = sum ? mpq_class(a[0][0] + b[0][0]) : mpq_class(a[0][0] - b[0][0]);
      d.steps.push_back(Note(Entry("c", r, c) + " = " + Entry("a", r, c) + (sum ? " + " : " − ") +
                             Entry("b", r, c) + " = " + ExactText(a[0][0]) + (sum ? " + " : " − ") +
                             Factor(b[0][0]) + " = " + ExactText(value)));
      return d;
    }
    case Kind::kScale:
      d.title = Say(said::kScaleEntryTitle, {at});
      d.steps.push_back(Note(Entry("c", r, c) + " = " + Entry("a", r, c) +
                             "·λ = " + Factor(a[0][0]) + "·" + Factor(b[0][0]) + " = " +
                             ExactText(mpq_class(a[0][0] * b[0][0]))));
      return d;
    case Kind::kTranspose:
      d.title = Say(said::kTransposeEntryTitle, {at});
      d.steps.push_back(
          Note(Entry("c", r, c) + " = " + Entry("a", c, r) + " = " + ExactText(a[0][0])));
      return d;
    case Kind::kProduct:
      return ProductEntry(a[0], b[0], r, c);
    case Kind::kMinors:
    case Kind::kCofactors:
      return MinorEntry(a, r, c, origin.kind == Kind::kCofactors);
    case Kind::kInverse:
      return InverseEntry(a, r, c);
    case Kind::kNone:
    case Kind::kDeterminant:
    case Kind::kRank:
    case Kind::kReducedForm:
    case Kind::kSolve:
    case Kind::kAnyDeterminant:
    case Kind::kAnyInverse:
    case Kind::kNullSpace:
    case Kind::kColumnSpace:
    case Kind::kRowSpace:
    case Kind::kTrace:
    case Kind::kCharacteristic:
    case Kind::kEigenvalues:
    case Kind::kEigenvectors:
    case Kind::kPower:
      break;  // a whole matrix's derivation (OfMatrix)
  }
  return OneNote(Say(said::kNotKept));
}

}  // namespace

Explanation Noted(std::string text) {
  // Each line a note of its own.
  Derivation d;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    d.steps.push_back(Note(text.substr(at, end - at)));
  d.steps.push_back(Note(text.substr(at)));
  return {std::make_shared<const Derivation>(std::move(d)), {}, {}};
}

Explanation ResultExplainer::Explain(const CellGrid& grid, int c, int r, bool transposed,
                                     bool defer_long) {
  const ExactSpan* span = nullptr;
  if (const CellGrid::Column* column = grid.StoredColumnAt(c)) span = column->SpanAt(r);
  if (span == nullptr && !transposed && (c != 0 || r != 0))
    return Explain(grid, 0, 0, false, defer_long);
  if (grid.Cells(c, r).empty() && span == nullptr) return Noted(Say(said::kResultEmpty));
  if (span == nullptr && !transposed) return Noted(Say(said::kResultNotExact));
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
    if (origin.kind == Kind::kNone) return Noted(Say(said::kNotKept));
    const bool whole = Whole(origin.kind);
    pending_source_ = source;
    pending_c_ = whole ? -1 : c;
    pending_r_ = whole ? -1 : r;
    if (!whole) {
      explanation.derivation = std::make_shared<const Derivation>(OfCell(origin, c, r));
    } else if (const std::string why = NotDerived(origin); !why.empty()) {
      explanation.derivation = std::make_shared<const Derivation>(OneNote(why));
    } else {
      // The power's k rides in second.
      const long exponent = origin.kind == Kind::kPower && !origin.second.empty()
                                ? origin.second[0][0].value.get_num().get_si()
                                : 2;
      explanation =
          WholeMatrix(origin.kind, Values(origin.first), method_, defer_long, {}, exponent);
    }
    if (explanation.derivation) Keep(explanation.derivation);
    last_method_choice_ = explanation.method_choice;
  }
  if (same_source) explanation.method_choice = last_method_choice_;
  // What the calculator wrote there, beside the exact value derived.
  explanation.written = Say(said::kWrittenInCell, {r + 1, c + 1, std::string(grid.Cells(c, r))});
  if (const Exact exact = CellExact(grid, c, r); exact.Known())
    explanation.written += Say(said::kExactlyValue, {ExactText(exact.value)});
  return explanation;
}

void ResultExplainer::SetMethod(Method method) {
  if (method == method_) return;
  method_ = method;
  Forget();  // the determinant shown is derived anew
}

void ResultExplainer::Forget() {
  last_source_.reset();
  last_.reset();
}

Explanation ResultExplainer::ExplainRefusal(const CellGrid& data, Kind command,
                                            const std::string& first, bool defer_long) const {
  const std::string& note = first;
  const int rows = data.RowCount(), cols = data.ColCount();
  const bool square_only = command == Kind::kDeterminant || command == Kind::kInverse ||
                           command == Kind::kMinors || command == Kind::kCofactors ||
                           command == Kind::kAnyDeterminant || command == Kind::kAnyInverse;
  if (square_only && rows != cols) return Noted(note + "\n" + Say(said::kSquareOnly, {rows, cols}));
  const bool button = command == Kind::kDeterminant || command == Kind::kInverse ||
                      command == Kind::kMinors || command == Kind::kCofactors;
  if (button && (rows > 4 || rows < 2))
    return Noted(note + "\n" + Say(said::kButtonOrders, {rows}));
  if (command != Kind::kInverse && command != Kind::kAnyInverse && command != Kind::kSolve)
    return Noted(note);
  if (rows > kMostDerived || cols > kMostDerived) return Noted(note);
  std::vector<std::vector<Exact>> read(rows, std::vector<Exact>(cols));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) read[r][c] = CellExact(data, c, r);
  if (Missing(read) != nullptr) return Noted(note);
  const Matrix a = Values(read);
  if (command == Kind::kInverse) {
    // The order 2 to 4 of the button: its determinant along the first row is 0, unless the
    // button's 80-bit arithmetic rounded a determinant that is not 0 to 0.
    Derivation d = DeterminantExpansion(a);
    d.title = Say(said::kInverseTitle);
    d.steps.insert(d.steps.begin(), Note(note));
    const mpq_class det = ExpandedDeterminant(a);
    d.steps.push_back(Note(det == 0 ? Say(said::kNoInverseNote)
                                    : Say(said::kDeterminantRoundedToZero, {ExactText(det)})));
    return {std::make_shared<const Derivation>(std::move(d)), {}, {}};
  }
  Explanation explanation = WholeMatrix(command, a, Method::kElimination, defer_long, note);
  explanation.method_choice = false;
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
