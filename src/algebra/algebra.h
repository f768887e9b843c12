#pragma once

#include <gmpxx.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "workspace/extended.h"
#include "workspace/said.h"

namespace linearium {

struct Workspace;
namespace algebra {
class IntegerRows;
class ExactBlock;
}  // namespace algebra

// The commands on the data matrix beyond the buttons: rank, reduced row echelon form, the
// solution of the system whose augmented matrix is the data matrix, and the determinant and
// inverse of any order. Each is computed exactly from the cells' exact values when the exact
// work fits its budget (algebra::ExactPlanned, planned from the sizes of the entries), and in
// 80-bit arithmetic otherwise. Then the spaces of a matrix (bases of its null, column and row
// spaces) and, of a square one, its trace, characteristic polynomial, eigenvalues and
// eigenvectors.
enum class AlgebraCommand {
  kRank,
  kReducedForm,
  kSolve,
  kDeterminant,
  kInverse,
  kNullSpace,
  kColumnSpace,
  kRowSpace,
  kTrace,
  kPower,
  kCharacteristic,
  kEigenvalues,
  kEigenvectors,
};
// Whether a command reads the data matrix as a square one.
bool ReadsSquare(AlgebraCommand command);

// What a command reads of the data matrix, row by row: when every cell has an exact value and
// the exact work fits its budget, its exact values, otherwise its 80-bit values (values is
// then filled, and only then).
struct AlgebraInput {
  AlgebraCommand command = AlgebraCommand::kRank;
  int rows = 0, cols = 0;
  std::vector<Extended> values;
  std::shared_ptr<const algebra::IntegerRows> exact;  // null: the 80-bit path
  long exponent = 2;                                  // the power's k
  Extended At(int r, int c) const { return values[static_cast<std::size_t>(r) * cols + c]; }
};

// What a command writes: the result grid's new shape, cleared, and in its top-left
// value_rows x value_cols block its values row by row, written as FloatToStr writes them (a
// cell not written is cleared), their exact values where it computed them exactly, and the
// status line.
struct AlgebraResult {
  int rows = 1, cols = 1;
  int value_rows = 0, value_cols = 0;
  std::vector<Extended> values;       // finite, each
  std::vector<std::uint8_t> written;  // 1 where a value is written
  bool Written(int r, int c) const {
    return written[static_cast<std::size_t>(r) * value_cols + c] != 0;
  }
  // The exact values of the same block, row by row; none on the 80-bit path.
  std::shared_ptr<algebra::ExactBlock> exact;
  // The exact matrix it was computed from, kept with the exact values for showing how they
  // were reached.
  AlgebraCommand command = AlgebraCommand::kRank;
  std::shared_ptr<const algebra::IntegerRows> input;
  long exponent = 2;  // the power's k, kept with its input
  std::string status;
  // What each column of a general solution is: "частное", then the free unknown each basis
  // column goes with ("x3"); empty for every other result.
  std::vector<std::string> column_labels;
  bool refused = false;  // the status is an error: shown with a beep, nothing written
  // On the 80-bit path, where rounding decided that a pivot is missing: the rank found, which
  // the exact rank may correct (-1: no pivot was lost to rounding).
  int rounded_rank = -1;
};

// How long work reports how far it got and learns that it should stop: report(done, total)
// between rows, and a cancel flag read there. A cancelled computation throws Cancelled.
struct Progress {
  std::function<void(int done, int total)> report;
  const std::atomic<bool>* cancel = nullptr;
  // Reports and throws Cancelled when the flag is set.
  void Step(int done, int total) const;
};
struct Cancelled {};

// The start every command shares with the specified ones: the help hidden, the busy guard,
// blanks filled with "0", the non-square refusal of the determinant and the inverse. False
// when the command was refused (its status shown).
bool AlgebraPrologue(Workspace& ws, AlgebraCommand command);
// True when AlgebraPrologue would refuse, without changing anything.
bool AlgebraWouldRefuse(const Workspace& ws, AlgebraCommand command);

// Every cell of the data matrix converted, column by column as the buttons read them, an empty
// cell read as "0"; a text that is not a number raises its conversion error at its cell.
// The power's exponent k rides along.
AlgebraInput ReadAlgebraInput(const Workspace& ws, AlgebraCommand command, long exponent = 2);

// The result, exact when the plan allows, otherwise in 80-bit arithmetic. Raises the
// arithmetic errors of an 80-bit result out of range. Touches no workspace: it may run on a
// copy of the inputs in another thread.
AlgebraResult ComputeAlgebra(const AlgebraInput& input, const Progress& progress = {});

// Work cancelled while a library call of its runs on (exact work planned too short for a child
// process of its own, see StoppableCall, or a file being read): at most one such computes beside
// new work, which waits until the others have ended, so that cancelling and starting again never
// piles work onto the cores.
class AbandonedWork {
 public:
  static AbandonedWork& Shared();
  void Abandon();  // a cancelled command's work runs on
  void Ended();    // and has now ended
  // Waits until at most one abandoned work runs; false, at once, when cancel is set meanwhile.
  bool WaitForRoom(const std::atomic<bool>& cancel);
  int Running();

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int running_ = 0;
};

// Frees what FLINT and MPFR keep for the calling thread (FLINT keeps a pool of integers per
// thread, about 230 KB after an exact inverse of order 12): a thread that computed a command
// calls it before it ends, or the process grows with every command.
void ReleaseThreadCaches();

// Writes a result into the result grid (its extent becomes the result's shape) with its exact
// values, which it takes over, and shows its status.
void WriteAlgebraResult(Workspace& ws, AlgebraResult result);

// The whole command at once: prologue, reading, computing and writing.
void RunAlgebraCommand(Workspace& ws, AlgebraCommand command, long exponent = 2);

// A refusal of these commands (not square, no inverse, a text that is not a number, a result
// out of range) empties the result grid over its extent in the same step, so that no earlier
// result stands under it.
void EmptyResultGrid(Workspace& ws);

// The status a result computed in 80-bit arithmetic ends with, and one whose verdict rounding
// decided (a pivot within rounding of zero) that the exact values could not settle.
// (Their Russian, for the tests; the program says them with Say.)
inline constexpr const char* kFloatPathSuffix = said::kFloatPathSuffix.text;
inline constexpr const char* kNearSingularSuffix = said::kNearSingularSuffix.text;
// The refusal of an inverse that 80-bit arithmetic cannot tell from a singular one's.
inline constexpr const char* kInverseNotFound = said::kInverseNotFound.text;

}  // namespace linearium
