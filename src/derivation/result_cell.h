#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "derivation/derivation.h"
#include "exact/exact_source.h"

namespace linearium {
class CellGrid;
}  // namespace linearium

namespace linearium::derivation {

// How a result cell was reached: the derivation (one object for every cell of a command whose
// derivation is the whole matrix's) and what the calculator wrote in the cell.
struct Explanation {
  std::shared_ptr<const Derivation> derivation;  // null while build is still to run
  std::string written;  // "В ячейке (2, 3): 0,333333333333333, точно 1/3"; empty for a note
  // A derivation left to build (ResultExplainer::Explain with defer_long): the arithmetic on
  // copies of the values, safe on another thread; it throws Stopped once *watch.stop is set
  // and counts the pivot columns it finished in *watch.done, of columns.
  std::function<Derivation(Watch watch)> build;
  int columns = 0;
  // A determinant of order 2 to 4: derived by either method (SetMethod).
  bool method_choice = false;
};

// How a determinant of order 2 to 4 is derived: along the first row, or by elimination to a
// triangular matrix (larger ones always by elimination).
enum class Method { kExpansion, kElimination };

// An explanation that is one note.
Explanation Noted(std::string text);

// How the results in the result grid were reached, cell by cell, from what their command read.
class ResultExplainer {
 public:
  // Row reductions are derived for matrices up to this many rows and columns, and within
  // kMostSeconds of exact elimination planned from the sizes of their entries (the budget of
  // the exact commands): a 50 x 50 reduced form of 15-digit texts takes about a second.
  static constexpr int kMostDerived = 200;
  static constexpr double kMostSeconds = 3.0;

  // How result cell (c, r) of grid was reached, or the top-left cell's when (c, r) holds no
  // command's result: the cell's own arithmetic (sum, difference, product by a number,
  // transpose, product, minor, cofactor, inverse), or the whole derivation of the command on
  // its matrix (the determinant's expansion, a row reduction); then the text the cell holds.
  // A single note when no cell holds a result, or its operands have no exact values.
  // transposed: the grid holds a transpose of texts, which are their own exact values (a
  // transpose links its results to what it read only when that had results' values).
  // defer_long: a row reduction of a matrix of more than kMostAtOnce entries is not built but
  // returned as build, for the caller to run (elsewhere) and hand to Keep.
  Explanation Explain(const CellGrid& grid, int c, int r, bool transposed = false,
                      bool defer_long = false);
  static constexpr int kMostAtOnce = 16;
  // The largest order whose characteristic polynomial and eigenvalues are derived.
  static constexpr int kMostEigen = 30;
  // The derivation the last Explain left to build, built: shown again without building.
  void Keep(std::shared_ptr<const Derivation> built);
  // How determinants of order 2 to 4 are derived from now on.
  void SetMethod(Method method);
  Method method() const { return method_; }
  // Forgets the derivation kept: the next Explain builds anew (in another language, say).
  void Forget();

  // The derivation of the refusal of a command that read the data grid data: the row 0 = 1 of
  // an inconsistent system, the zero row or zero determinant of a matrix without an inverse,
  // one line on the shape for a matrix of the wrong shape; after the line first ("Команда
  // остановилась: …", or the verdict the status line gives). Only that line where the refusal
  // has nothing to derive (or a cell read no exact value). command: the kind of result the
  // command writes.
  Explanation ExplainRefusal(const CellGrid& data, CellOrigin::Kind command,
                             const std::string& first, bool defer_long = false) const;

 private:
  // The last derivation, kept while its command's results stand: every cell of a reduced form
  // shows the same one, and a cell shown again (the window refreshed) is not built anew.
  std::weak_ptr<const ExactSource> last_source_;
  int last_c_ = -1, last_r_ = -1;  // -1: the whole matrix's derivation
  std::shared_ptr<const Derivation> last_;
  // What the derivation left to build belongs to, until it is kept.
  std::weak_ptr<const ExactSource> pending_source_;
  int pending_c_ = -1, pending_r_ = -1;
  bool last_method_choice_ = false;
  Method method_ = Method::kExpansion;
};

}  // namespace linearium::derivation
