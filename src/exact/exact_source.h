#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "exact/exact.h"
#include "workspace/cell_grid.h"

namespace linearium {

// What a result cell was computed from, for showing how it was reached: the operation and the
// exact values it read (each unknown or too large where the cell had none).
struct CellOrigin {
  enum class Kind {
    kNone,  // nothing kept to show
    kSum,
    kDifference,
    kScale,
    kProduct,
    kTranspose,
    kDeterminant,  // of order 2 to 4, along the first row
    kMinors,
    kCofactors,
    kInverse,  // of order 2 to 4, from the cofactors
    kRank,     // the commands of any order, by row reduction
    kReducedForm,
    kSolve,
    kAnyDeterminant,
    kAnyInverse,
    kNullSpace,  // the spaces of any matrix, read from its reduced form
    kColumnSpace,
    kRowSpace,
    kTrace,
    kCharacteristic,
    kEigenvalues,
    kEigenvectors,
    kPower,  // second: {{k}}
  };
  Kind kind = Kind::kNone;
  // The operands, row by row. The sum and difference: first {{a}}, second {{b}}; the product by
  // a number: first {{a}}, second {{the number}}; the product: first {row r of the first
  // factor}, second {column c of the second}; the transpose: first {{the cell read}}; every
  // other kind: first the whole matrix read. A whole matrix larger than the size asked for is
  // left out (first empty), with its shape in rows and cols.
  std::vector<std::vector<Exact>> first, second;
  int rows = 0, cols = 0;
};

// The exact values of one command's results, computed when first asked for from what the
// command read, kept as it was read. A command only keeps what it read (columns moved out
// whole, or copies of a few), so making a source costs the click next to nothing; the
// rational arithmetic is paid by whoever shows a value. The texts it kept are read with the
// decimal separator in force when the command ran, whenever the values are asked for.
class ExactSource {
 public:
  virtual ~ExactSource();
  ExactSource(const ExactSource&) = delete;
  ExactSource& operator=(const ExactSource&) = delete;

  // The exact value of result cell (column, row) as the command wrote it.
  virtual Exact Value(int column, int row) const = 0;

  // The bytes all living sources keep, and the most they may: a command whose source would
  // pass it keeps none, and its results have no exact values.
  static std::size_t LiveBytes();
  static constexpr std::size_t kMaxLiveBytes = std::size_t{1} << 30;
  static bool Affordable(std::size_t bytes) { return LiveBytes() + bytes <= kMaxLiveBytes; }

  // True when this source gives the same value as other for every cell: the same operation on
  // the same kept texts and values, read with the same separator. The cost follows what the
  // two kept; a step that wrote its results again over equal ones changed nothing.
  virtual bool SameAs(const ExactSource& other) const = 0;

  // What result cell (column, row) was computed from; a whole matrix of more than largest rows
  // or columns is left out. Costs a reading of the operands, never paid by a command.
  virtual CellOrigin Origin(int column, int row, int largest) const;

 protected:
  explicit ExactSource(std::size_t bytes);
  // The exact value of row of a kept column, its text read with the command's separator.
  Exact Read(const CellColumn& column, int row) const;
  // other as a source of this same kind that read its texts with the same separator, or
  // nullptr: the start of every SameAs.
  template <typename Source>
  const Source* Alike(const ExactSource& other) const {
    const auto* same = dynamic_cast<const Source*>(&other);
    return same != nullptr && separator_ == other.separator_ ? same : nullptr;
  }

 private:
  std::size_t bytes_;
  char separator_;
};

// A source of the given kind, made with args and the bytes it keeps, or nullptr when those
// bytes would pass the budget.
template <typename Source, typename... Args>
std::shared_ptr<const ExactSource> AffordableSource(std::size_t bytes, Args&&... args) {
  if (!ExactSource::Affordable(bytes)) return nullptr;
  return std::make_shared<const Source>(std::forward<Args>(args)..., bytes);
}

// The exact value of a cell: its span's source's, otherwise its text's own, read with the
// given separator (the current one for a grid's cell).
Exact ColumnExact(const CellColumn& column, int row, char separator);
Exact CellExact(const CellGrid& grid, int c, int r);

// True when two spans, or two columns, give every cell the same text and exact value.
bool SameSpans(const ExactSpans& a, const ExactSpans& b);
bool SameCells(const CellColumn& a, const CellColumn& b);
bool SameColumns(const std::vector<ColumnSnapshot>& a, const std::vector<ColumnSnapshot>& b);

// True when the cell's exact value is its command result's rather than its text's own.
bool HasResultExact(const CellGrid& grid, int c, int r);

// Links the results of a command: columns 0..cols-1, rows 0..rows-1 of the grid to the
// source's values, except that when stop_col < cols the results end before (stop_col,
// stop_row), as a command stopped by an error leaves them.
void LinkResults(CellGrid& grid, const std::shared_ptr<const ExactSource>& source, int cols,
                 int rows, int stop_col, int stop_row);

// Copies of columns 0..cols-1 of a grid, for a command that reads them without clearing them.
std::vector<ColumnSnapshot> CopyColumns(const CellGrid& grid, int cols);
ColumnSnapshot CopyColumn(const CellGrid& grid, int c);

// The bytes a command keeps of these columns.
std::size_t SnapshotBytes(const std::vector<ColumnSnapshot>& columns);

}  // namespace linearium
