#pragma once

#include <memory>
#include <string>

#include "derivation/derivation.h"

namespace linearium {
class CellGrid;
class ExactSource;
}  // namespace linearium

namespace linearium::derivation {

// How a result cell was reached: the derivation (one object for every cell of a command whose
// derivation is the whole matrix's) and what the calculator wrote in the cell.
struct Explanation {
  std::shared_ptr<const Derivation> derivation;
  std::string written;  // "В ячейке (2, 3): 0,333333333333333, точно 1/3"; empty for a note
};

// An explanation that is one note.
Explanation Noted(std::string text);

// How the results in the result grid were reached, cell by cell, from what their command read.
class ResultExplainer {
 public:
  // Row reductions are derived for matrices up to this many rows and columns: exact
  // elimination on one thread, tens of milliseconds at most.
  static constexpr int kMostDerived = 20;

  // How result cell (c, r) of grid was reached, or the top-left cell's when (c, r) holds no
  // command's result: the cell's own arithmetic (sum, difference, product by a number,
  // transpose, product, minor, cofactor, inverse), or the whole derivation of the command on
  // its matrix (the determinant's expansion, a row reduction); then the text the cell holds.
  // A single note when no cell holds a result, or its operands have no exact values.
  // transposed: the grid holds a transpose of texts, which are their own exact values (a
  // transpose links its results to what it read only when that had results' values).
  Explanation Explain(const CellGrid& grid, int c, int r, bool transposed = false);

 private:
  // The last derivation, kept while its command's results stand: every cell of a reduced form
  // shows the same one, and a cell shown again (the window refreshed) is not built anew.
  std::weak_ptr<const ExactSource> last_source_;
  int last_c_ = -1, last_r_ = -1;  // -1: the whole matrix's derivation
  std::shared_ptr<const Derivation> last_;
};

}  // namespace linearium::derivation
