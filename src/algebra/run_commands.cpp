/*
 * Carries a matrix command from the data grid to the result grid. RunAlgebraCommand does it in one
 * call: the prologue checks the state and shape and fills blanks, the reading yields exact integer
 * rows, 80-bit values or both, the computation picks a path, and the writing fills the grid and
 * links the exact values to it. The prologue must come first, since the operations count on the
 * shape it has checked. The helpers at the end build the AlgebraResult that the operations fill,
 * where the 80-bit values, the exact block and the written marks share one row-major index.
 */
#include <flint/flint.h>
#include <flint/fmpq_vec.h>
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "algebra/operations.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "exact/lazy_libraries.h"
#include "workspace/blanks.h"
#include "workspace/cell_values.h"
#include "workspace/convert.h"
#include "workspace/errors.h"
#include "workspace/messages.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// What "Ход решения" derives a command's results as.
CellOrigin::Kind KindOf(AlgebraCommand command) {
  switch (command) {
    case AlgebraCommand::kRank:
      return CellOrigin::Kind::kRank;
    case AlgebraCommand::kReducedForm:
      return CellOrigin::Kind::kReducedForm;
    case AlgebraCommand::kSolve:
      return CellOrigin::Kind::kSolve;
    case AlgebraCommand::kDeterminant:
      return CellOrigin::Kind::kAnyDeterminant;
    case AlgebraCommand::kInverse:
      return CellOrigin::Kind::kAnyInverse;
    case AlgebraCommand::kNullSpace:
      return CellOrigin::Kind::kNullSpace;
    case AlgebraCommand::kColumnSpace:
      return CellOrigin::Kind::kColumnSpace;
    case AlgebraCommand::kRowSpace:
      return CellOrigin::Kind::kRowSpace;
    case AlgebraCommand::kTrace:
      return CellOrigin::Kind::kTrace;
    case AlgebraCommand::kCharacteristic:
      return CellOrigin::Kind::kCharacteristic;
    case AlgebraCommand::kEigenvalues:
      return CellOrigin::Kind::kEigenvalues;
    case AlgebraCommand::kEigenvectors:
      return CellOrigin::Kind::kEigenvectors;
    case AlgebraCommand::kPower:
      return CellOrigin::Kind::kPower;
  }
  return CellOrigin::Kind::kNone;  // not reached: the switch names every command
}

using Operation = AlgebraResult (*)(const AlgebraInput&, bool, const Progress&);
// All operations share one signature, so ComputeAlgebra can call the same pointer again with exact
// set when the 80-bit verdict does not hold.
Operation OperationOf(AlgebraCommand command) {
  switch (command) {
    case AlgebraCommand::kRank:
      return algebra::Rank;
    case AlgebraCommand::kReducedForm:
      return algebra::ReducedForm;
    case AlgebraCommand::kSolve:
      return algebra::Solve;
    case AlgebraCommand::kDeterminant:
      return algebra::Determinant;
    case AlgebraCommand::kInverse:
      return algebra::Inverse;
    case AlgebraCommand::kNullSpace:
      return algebra::NullSpace;
    case AlgebraCommand::kColumnSpace:
      return algebra::ColumnSpace;
    case AlgebraCommand::kRowSpace:
      return algebra::RowSpace;
    case AlgebraCommand::kTrace:
      return algebra::Trace;
    case AlgebraCommand::kPower:
      return algebra::Power;
    case AlgebraCommand::kCharacteristic:
      return algebra::Characteristic;
    case AlgebraCommand::kEigenvalues:
      return algebra::Eigenvalues;
    case AlgebraCommand::kEigenvectors:
      return algebra::Eigenvectors;
  }
  return algebra::Rank;  // not reached
}

// The message a command refuses the data matrix's shape with, or nullptr.
const Message* ShapeRefusal(const Workspace& ws, AlgebraCommand command) {
  const CellGrid& data = ws.StringGrid1;
  if (ReadsSquare(command) && data.ColCount() != data.RowCount()) return &said::kNotSquare;
  // Solve takes the last column as the right-hand side, so a single column would leave 0 unknowns.
  if (command == AlgebraCommand::kSolve && data.ColCount() < 2) return &said::kNoUnknowns;
  return nullptr;
}

// A command's results, computed exactly: every value kept as computed.
class StoredValues final : public ExactSource {
 public:
  StoredValues(int cols, std::shared_ptr<const algebra::ExactBlock> values, AlgebraCommand command,
               std::shared_ptr<const algebra::IntegerRows> input, long exponent, std::size_t bytes)
      : ExactSource(bytes),
        cols_(cols),
        values_(std::move(values)),
        command_(command),
        input_(std::move(input)),
        exponent_(exponent) {}
  Exact Value(int column, int row) const override {
    const fmpq* stored = values_->At(static_cast<std::size_t>(row) * cols_ + column);
    // Must come before the conversion: a zero denominator is a mark, not a number that GMP could
    // work with.
    if (fmpz_is_zero(fmpq_denref(stored))) return Exact::Unknown();  // SetInexact's
    mpq_class value;
    fmpq_get_mpq(value.get_mpq_t(), stored);
    return Exact::Of(std::move(value));
  }
  bool SameAs(const ExactSource& other) const override {
    // Only the width and the values are compared. The command, its input and the exponent are left
    // out, so equal numbers reached by different commands count as the same.
    const auto* same = dynamic_cast<const StoredValues*>(&other);  // separator-free values
    return same != nullptr && cols_ == same->cols_ && *values_ == *same->values_;
  }

  // Every cell comes from the whole matrix read: row by row, each integer over its row's
  // denominator.
  CellOrigin Origin(int, int, int largest) const override {
    if (!input_) return {};
    CellOrigin origin{KindOf(command_), {}, {}, input_->Rows(), input_->Cols()};
    // The exponent travels as a 1 by 1 second matrix.
    if (command_ == AlgebraCommand::kPower) origin.second = {{Exact::Of(mpq_class(exponent_))}};
    // Past the size limit the origin still names the command and the matrix's dimensions, but
    // carries no entries.
    if (origin.rows > largest || origin.cols > largest) return origin;
    for (int r = 0; r < origin.rows; ++r) {
      origin.first.emplace_back();
      mpz_class denominator;
      fmpz_get_mpz(denominator.get_mpz_t(), input_->Denominator(r));
      for (int c = 0; c < origin.cols; ++c) {
        mpq_class value;
        fmpz_get_mpz(value.get_num_mpz_t(), fmpz_mat_entry(input_->Integers(), r, c));
        value.get_den() = denominator;
        origin.first[r].push_back(Exact::Of(std::move(value)));
      }
    }
    return origin;
  }

 private:
  int cols_;
  std::shared_ptr<const algebra::ExactBlock> values_;
  AlgebraCommand command_;
  std::shared_ptr<const algebra::IntegerRows> input_;  // null: nothing kept to show
  long exponent_;
};

}  // namespace

void Progress::Step(int done, int total) const {
  // Progress is reported before the cancel flag is looked at, and either may be absent. Cancelling
  // unwinds the whole computation by an exception, so operations need no return path for it.
  // Relaxed order is enough because no other data is read on the strength of the flag.
  if (report) report(done, total);
  if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) throw Cancelled{};
}

bool AlgebraWouldRefuse(const Workspace& ws, AlgebraCommand command) {
  // Changes nothing and shows nothing, unlike the prologue. Both use ShapeRefusal, so they agree
  // on which shapes are turned down.
  return !ws.PendingOperation.empty() || ShapeRefusal(ws, command) != nullptr;
}

bool AlgebraPrologue(Workspace& ws, AlgebraCommand command) {
  ws.HideHelp();
  // The busy check stands before the filling of blanks, so a command turned away here leaves the
  // data cells as they were.
  if (ws.BusyGuard()) return false;
  FillBlanksWithZeros(ws);
  if (const Message* refusal = ShapeRefusal(ws, command)) {
    // The old result is cleared so that it does not stand beside an error about a different
    // matrix.
    EmptyResultGrid(ws);
    ws.ShowError(Say(*refusal));
    return false;
  }
  return true;
}

namespace {

// The exact values when every cell is empty or a common decimal text whose exact value is its
// own (nearly always): straight into integer rows, with no other reading. Null otherwise.
std::shared_ptr<const algebra::IntegerRows> CommonExactValues(const CellGrid& data, int rows,
                                                              int cols) {
  algebra::CommonRows common(rows, cols);
  const char separator = DecimalSeparator();
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const std::string_view text = data.Cells(c, r);
      if (text.empty()) continue;  // 0, as read
      CommonDecimal parts;
      if (!ReadCommonDecimal(text, separator, parts) || HasResultExact(data, c, r) ||
          !common.Put(r, c, parts))
        return nullptr;
    }
  return common.Build();
}

}  // namespace

AlgebraInput ReadAlgebraInput(const Workspace& ws, AlgebraCommand command, long exponent) {
  const CellGrid& data = ws.StringGrid1;
  AlgebraInput input;
  input.command = command;
  input.exponent = exponent;
  input.rows = data.RowCount();
  input.cols = data.ColCount();
  // The exact values are read only where exact work may fit at all: the command's, or the
  // exact rank, which settles an 80-bit verdict that rounding decided. When they are read
  // from common texts alone and the command fits, the 80-bit values are not needed: every
  // text is a number.
  auto rank_planned = [&] { return algebra::ExactPlanned(input, AlgebraCommand::kRank, false); };
  // This first call of rank_planned sees only the dimensions, command and exponent. It is asked
  // again below once input.exact is filled, when the entries themselves can be weighed.
  const bool exact_wanted = ws.exact_values && rank_planned() &&
                            algebra::TextsPlanned(data, input.rows, input.cols, DecimalSeparator());
  if (exact_wanted) {
    input.exact = CommonExactValues(data, input.rows, input.cols);
    // Returns with input.values still empty. This holds only because ComputeAlgebra asks the same
    // ExactPlanned(input) and so takes the exact path; an 80-bit operation would index an empty
    // vector.
    if (input.exact && algebra::ExactPlanned(input)) return input;
  }
  const bool common_read = input.exact != nullptr;
  // Integer rows too costly even for the exact rank are dropped here, and the command goes on with
  // 80-bit values alone.
  if (common_read && !rank_planned()) input.exact.reset();
  const std::size_t count = static_cast<std::size_t>(input.rows) * input.cols;
  input.values.resize(count);
  for (int c = 0; c < input.cols; ++c)
    for (int r = 0; r < input.rows; ++r) {
      const std::string_view text = data.Cells(c, r);
      input.values[static_cast<std::size_t>(r) * input.cols + c] =
          text.empty() ? 0 : PlacedValue(text, data, c, r);
    }
  if (!exact_wanted || common_read) return input;  // none, or read already
  std::vector<mpq_class> exact(count);
  for (int c = 0; c < input.cols; ++c)
    for (int r = 0; r < input.rows; ++r) {
      if (data.Cells(c, r).empty()) continue;
      Exact cell = CellExact(data, c, r);
      // One cell without a known exact value gives up exact work for the whole matrix. The 80-bit
      // values are complete by now, so the input can be returned as it is.
      if (!cell.Known()) return input;
      exact[static_cast<std::size_t>(r) * input.cols + c] = std::move(cell.value);
    }
  input.exact = algebra::IntegerRows::Of(input.rows, input.cols, exact);
  if (!rank_planned()) input.exact.reset();
  return input;
}

AlgebraResult ComputeAlgebra(const AlgebraInput& input, const Progress& progress) {
  bool exact = input.exact != nullptr && algebra::ExactPlanned(input);
  const Operation operation = OperationOf(input.command);
  AlgebraResult result = operation(input, exact, progress);
  // A negative rounded_rank means that rounding decided nothing. The rank is planned apart from
  // the command, since it may be affordable where the command was not.
  if (!exact && result.rounded_rank >= 0 && input.exact &&
      algebra::ExactPlanned(input, AlgebraCommand::kRank, false)) {
    // Rounding decided that a pivot is missing, and the exact rank is at hand: it confirms the
    // 80-bit verdict, or the command is worked exactly after all (its values correctly
    // rounded, an overflow raised as the exact path raises it) where that fits in time.
    const int rank = algebra::ExactRank(input, progress);
    // For a matrix of order 3 with rounded rank 2, an exact rank of 2 confirms the missing pivot,
    // and the near-singular warning is dropped. An exact rank of 3 shows that a real pivot was
    // taken for rounding dust, so the command is worked again exactly if that is allowed.
    if (rank <= result.rounded_rank) {
      result.rounded_rank = -1;
      // With the rank confirmed to be below the order, the determinant is exactly 0, whatever
      // remainder the 80-bit work left.
      if (input.command == AlgebraCommand::kDeterminant) algebra::SetFloat(result, 0, 0, 0);
    } else if (algebra::ExactPlanned(input, input.command, false)) {
      exact = true;
      result = operation(input, true, progress);
    }
  }
  // The doubt is still open here: the exact rank was not at hand, or it disagreed and exact work
  // did not fit. A refusal is then reworded from "no inverse" to "not found", because singularity
  // is not proved.
  if (!exact && result.rounded_rank >= 0) {
    if (result.refused) result.status = Say(said::kInverseNotFound);
    result.status += Say(said::kNearSingularSuffix);
  } else if (!exact && !result.refused) {
    result.status += Say(said::kFloatPathSuffix);
  }
  result.command = input.command;
  result.exponent = input.exponent;
  // The integer rows are shared with the result only after exact work, for StoredValues to show
  // how the values were reached.
  if (exact) result.input = input.exact;
  return result;
}

AbandonedWork& AbandonedWork::Shared() {
  static AbandonedWork shared;
  return shared;
}

void AbandonedWork::Abandon() {
  const std::lock_guard<std::mutex> held(lock_);
  ++running_;
}

void AbandonedWork::Ended() {
  {
    // The inner scope releases the lock before the notification, so a woken waiter can take it at
    // once.
    const std::lock_guard<std::mutex> held(lock_);
    --running_;
  }
  changed_.notify_all();
}

bool AbandonedWork::WaitForRoom(const std::atomic<bool>& cancel) {
  // One abandoned computation is tolerated: with 2 running the caller waits, with 1 it goes on.
  // The wait releases the lock, which lets Ended lower the count. False means cancelled, even if
  // room has appeared meanwhile.
  std::unique_lock<std::mutex> held(lock_);
  // The cancel flag is set without the lock: it is looked at every 20 ms meanwhile.
  while (running_ > 1 && !cancel) changed_.wait_for(held, std::chrono::milliseconds(20));
  return !cancel;
}

int AbandonedWork::Running() {
  const std::lock_guard<std::mutex> held(lock_);
  return running_;
}

void ReleaseThreadCaches() {
  if (!ExactLibrariesLoaded()) return;  // nothing cached, and nothing to load for it
  // FLINT keeps its caches per thread, so this has to run on the thread that did the work, after
  // its last FLINT call.
  flint_cleanup();
  mpfr_free_cache();
}

void WriteAlgebraResult(Workspace& ws, AlgebraResult result) {
  if (result.refused) {
    EmptyResultGrid(ws);
    ws.ShowError(result.status);
    return;
  }
  CellGrid& out = ws.StringGrid2;
  // The grid takes the full shape and is cleared before any value is written, because the value
  // block may be smaller: Rank writes one cell and leaves the others empty.
  out.SetColCount(result.cols);
  out.SetRowCount(result.rows);
  out.ClearBlock(result.cols, result.rows);
  // Cells never marked as written stay empty, which sets them apart from a computed 0.
  for (int c = 0; c < result.value_cols; ++c)
    for (int r = 0; r < result.value_rows; ++r)
      if (result.Written(r, c))
        out.SetCells(
            c, r,
            FormatFloat(result.values[static_cast<std::size_t>(r) * result.value_cols + c]).View());
  if (ws.exact_values && result.exact) {
    // The size is taken before the call below because the same argument list moves result.exact
    // away. If no source comes back, the texts already written stand without exact values behind
    // them.
    const std::size_t bytes = result.exact->Bytes();
    if (const auto source = AffordableSource<StoredValues>(
            bytes, result.value_cols, std::move(result.exact), result.command,
            std::move(result.input), result.exponent))
      LinkResults(out, source, result.value_cols, result.value_rows, result.value_cols, 0);
  }
  if (!result.status.empty()) ws.ShowStatus(result.status);
  // Assigned even when empty, so labels from an earlier command do not remain over the new
  // columns.
  ws.result_column_labels = std::move(result.column_labels);
  ws.labels_written = true;
}

void RunAlgebraCommand(Workspace& ws, AlgebraCommand command, long exponent) {
  if (!AlgebraPrologue(ws, command)) return;
  AlgebraResult result;
  try {
    // The result is finished in full before the grid is touched. A failed computation clears the
    // grid and passes the exception on to the caller.
    result = ComputeAlgebra(ReadAlgebraInput(ws, command, exponent));
  } catch (const Exception&) {
    EmptyResultGrid(ws);
    throw;
  }
  WriteAlgebraResult(ws, std::move(result));
}

void EmptyResultGrid(Workspace& ws) {
  ws.StringGrid2.ClearBlock(ws.StringGrid2.ColCount(), ws.StringGrid2.RowCount());
}

// A new command needs a case here, in KindOf and in OperationOf. Without one it would fall through
// to a non-square reading, no origin and Rank.
bool ReadsSquare(AlgebraCommand command) {
  switch (command) {
    case AlgebraCommand::kDeterminant:
    case AlgebraCommand::kInverse:
    case AlgebraCommand::kTrace:
    case AlgebraCommand::kPower:
    case AlgebraCommand::kCharacteristic:
    case AlgebraCommand::kEigenvalues:
    case AlgebraCommand::kEigenvectors:
      return true;
    case AlgebraCommand::kRank:
    case AlgebraCommand::kReducedForm:
    case AlgebraCommand::kSolve:
    case AlgebraCommand::kNullSpace:
    case AlgebraCommand::kColumnSpace:
    case AlgebraCommand::kRowSpace:
      return false;
  }
  return false;  // not reached
}

namespace algebra {

std::string ReducedFormStatus(int rank) { return Say(said::kReducedFormRank, {rank}); }
std::string DeterminantStatus(int order) { return Say(said::kDeterminantOfOrder, {order}); }
std::string InverseStatus(int order) { return Say(said::kInverseOfOrder, {order}); }

// Takes zero-based unknowns and numbers them from 1. The grid column is f + 2 because column 1
// holds the particular solution: free unknowns {2, 4} are reported as unknown 3 in column 2 and
// unknown 5 in column 3.
std::string InfinitelyManySolutions(const std::vector<int>& free_unknowns) {
  std::string columns;
  for (std::size_t f = 0; f < free_unknowns.size(); ++f)
    columns += Say(said::kFreeUnknownColumn, {free_unknowns[f] + 1, f + 2});
  return Say(said::kInfinitelyManySolutions, {columns});
}

Extended Rounded(const mpq_class& value) {
  Extended out;
  if (!NearestExtended(value, out)) throw EOverflow();
  return out;
}

Extended Rounded(const fmpq_t value) {
  // Below 2^62 both parts live in place and are exact as 80-bit values: one division rounds.
  const fmpz* num = fmpq_numref(value);
  const fmpz* den = fmpq_denref(value);
  if (!COEFF_IS_MPZ(*num) && !COEFF_IS_MPZ(*den))
    return static_cast<Extended>(*num) / static_cast<Extended>(*den);
  // Otherwise as every exact value is rounded, through one rational per thread made once: a
  // result of order 4 rounds its 16 values here.
  thread_local mpq_class rational;
  fmpq_get_mpq(rational.get_mpq_t(), value);
  return Rounded(rational);
}

// A negative value size means the full shape. Zero is a real size: Solve passes 0 by 0 for an
// inconsistent system, which leaves an empty grid with a status. The exact block exists only for
// exact work, and its entries start at 0.
AlgebraResult Blank(int rows, int cols, bool exact, int value_rows, int value_cols) {
  AlgebraResult result;
  result.rows = rows;
  result.cols = cols;
  result.value_rows = value_rows < 0 ? rows : value_rows;
  result.value_cols = value_cols < 0 ? cols : value_cols;
  const std::size_t count = static_cast<std::size_t>(result.value_rows) * result.value_cols;
  result.values.assign(count, 0);
  result.written.assign(count, 0);
  if (exact) result.exact = std::make_shared<algebra::ExactBlock>(count);
  return result;
}

// The exact value is stored first and then rounded; if rounding overflows, the exception leaves
// the cell unmarked.
void SetExact(AlgebraResult& result, int r, int c, const mpq_class& value) {
  const std::size_t at = static_cast<std::size_t>(r) * result.value_cols + c;
  fmpq_set_mpq(result.exact->At(at), value.get_mpq_t());
  result.values[at] = Rounded(value);
  result.written[at] = 1;
}

void SetExact(AlgebraResult& result, int r, int c, const fmpq_t value) {
  const std::size_t at = static_cast<std::size_t>(r) * result.value_cols + c;
  fmpq_set(result.exact->At(at), value);
  result.values[at] = Rounded(value);
  result.written[at] = 1;
}

// Lets callers pass a row's numerator over a shared denominator without reducing it first. The
// denominator must not be zero.
void SetExactQuotient(AlgebraResult& result, int r, int c, const fmpz_t numerator,
                      const fmpz_t denominator) {
  const std::size_t at = static_cast<std::size_t>(r) * result.value_cols + c;
  result.written[at] = 1;
  if (fmpz_is_zero(numerator)) return;  // the blank result's 0
  fmpq* value = result.exact->At(at);
  fmpz_set(fmpq_numref(value), numerator);
  fmpz_set(fmpq_denref(value), denominator);
  // Brings the fraction to lowest terms with a positive denominator, 4/6 to 2/3, as FLINT's
  // rational functions and the comparison of blocks require.
  fmpq_canonicalise(value);
  result.values[at] = Rounded(value);
}

ExactBlock::ExactBlock(std::size_t count)
    : values_(_fmpq_vec_init(static_cast<slong>(count))), count_(count) {}

ExactBlock::~ExactBlock() { _fmpq_vec_clear(values_, static_cast<slong>(count_)); }

std::size_t ExactBlock::Bytes() const {
  std::size_t bytes = count_ * sizeof(fmpq);
  // Small integers live inside the fmpq itself and are already counted; only those that FLINT
  // moved to GMP storage add their limbs and header.
  for (std::size_t i = 0; i < count_; ++i)
    for (const fmpz* part : {fmpq_numref(values_ + i), fmpq_denref(values_ + i)})
      if (COEFF_IS_MPZ(*part)) bytes += fmpz_size(part) * sizeof(mp_limb_t) + sizeof(mpz_t);
  return bytes;
}

bool ExactBlock::operator==(const ExactBlock& other) const {
  if (count_ != other.count_) return false;
  for (std::size_t i = 0; i < count_; ++i)
    if (!fmpq_equal(values_ + i, other.values_ + i)) return false;
  return true;
}

void SetFloat(AlgebraResult& result, int r, int c, Extended value) {
  // Leaves the exact block alone, where the entry is still the blank 0. In exact work a caller
  // writing anything else must set the exact entry too, as Rank does with the rank and NullSpace
  // with its 1.
  const std::size_t at = static_cast<std::size_t>(r) * result.value_cols + c;
  result.values[at] = Checked(value);
  result.written[at] = 1;
}

void SetInexact(AlgebraResult& result, int r, int c, Extended value) {
  // Keeps the 80-bit value for display and marks the exact entry with a zero denominator, which
  // StoredValues::Value reads as unknown. A marked entry must not go into rational arithmetic.
  SetFloat(result, r, c, value);
  if (result.exact)
    fmpz_zero(fmpq_denref(result.exact->At(static_cast<std::size_t>(r) * result.value_cols + c)));
}

}  // namespace algebra
}  // namespace linearium
