#include "calc/two_step.h"

#include <vector>

#include "calc/product.h"
#include "exact/results.h"
#include "workspace/arithmetic.h"
#include "workspace/blanks.h"
#include "workspace/cell_values.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

struct Operation {
  const char* single;
  const char* doubled;
  const Message& prompt;
  void (*engine)(Workspace&);
  bool product;
};

const Operation kSum{"+", "++", said::kEnterSecondMatrix, SumStep, false};
const Operation kDifference{"-", "--", said::kEnterSecondMatrix, DifferenceStep, false};
const Operation kProduct{"*", "**", said::kEnterSecondMatrix, ProductStep, true};
const Operation kScale{"x", "xx", said::kEnterNumber, ScaleStep, false};

void Press(Workspace& ws, const Operation& op) {
  ws.HideHelp();
  FillBlanksWithZeros(ws);
  CellGrid& data = ws.StringGrid1;
  if (op.product && (data.ColCount() > kMaxProductSize || data.RowCount() > kMaxProductSize)) {
    ws.ShowError(Say(said::kProductTooLarge));
    return;
  }
  if (ws.PendingOperation.empty()) {
    ws.PendingOperation = op.single;
    ws.ShowStatus(Say(op.prompt));
    op.engine(ws);
  } else if (ws.PendingOperation == op.single) {
    if (op.product && ws.StringGrid2.ColCount() != data.RowCount()) {
      ws.ShowError(Say(said::kShapeMismatch));
      return;
    }
    ws.PendingOperation = op.doubled;
    ws.ShowStatus(Say(said::kDone));
    op.engine(ws);
  } else {
    ws.ShowError(Say(said::kBusy));
  }
}

// The first operand moves into the result grid over the data grid's extent, unconverted.
void MoveFirstOperand(Workspace& ws) {
  MoveCells(ws.StringGrid1, ws.StringGrid2, ws.StringGrid1.ColCount(), ws.StringGrid1.RowCount());
}

void RunEngine(Workspace& ws, const Operation& op, void (*compute)(Workspace&)) {
  if (ws.PendingOperation == op.single) MoveFirstOperand(ws);
  if (ws.PendingOperation == op.doubled) {
    ws.PendingOperation.clear();
    compute(ws);
  }
}

// Computes every element of the data grid's extent into the result grid, column by column:
// result (c, r) becomes element(c, r). With exact values on, each result column is copied
// just before its elements are written, so that the first operand is kept as it was. done(c,
// r, first) is then called with the element the pass stopped before, (cols, 0) when it ended,
// and the copies, also when an error ends it.
template <typename Element, typename Done>
void OverFirstOperand(Workspace& ws, Element element, Done done) {
  CellGrid& result = ws.StringGrid2;
  const int cols = ws.StringGrid1.ColCount();
  const int rows = ws.StringGrid1.RowCount();
  std::vector<ColumnSnapshot> first;
  if (ws.exact_values) first.reserve(cols);
  int c = 0, r = 0;  // the element being computed
  try {
    for (; c < cols; ++c) {
      if (ws.exact_values) first.push_back(CopyColumn(result, c));
      for (r = 0; r < rows; ++r) result.SetCells(c, r, FormatFloat(element(c, r)).View());
    }
    r = 0;
  } catch (...) {
    done(c, r, std::move(first));
    throw;
  }
  done(c, r, std::move(first));
}

// Element by element over the data grid's extent: result (c, r) becomes first op second, and
// the data cell is cleared; a bad text or an overflow stops at its element.
//
// Each element's data cell is cleared once its result is written. The clearing is done when the
// pass ends, or stops on an error, by whole columns: the same cells, at a cost that follows the
// columns, and a cleared column moves on whole, to the exact values and the undo history.
template <Extended (*kOp)(Extended, Extended)>
void ElementWise(Workspace& ws) {
  CellGrid& data = ws.StringGrid1;
  CellGrid& result = ws.StringGrid2;
  const int rows = data.RowCount();
  auto element = [&](int c, int r) {
    const Extended a = CellValue(result, c, r);
    const Extended b = CellValue(data, c, r);
    return kOp(a, b);
  };
  auto done = [&](int c, int r, std::vector<ColumnSnapshot> first) {
    if (!ws.exact_values) {
      data.ClearBlock(c, rows);
      for (int row = 0; row < r; ++row) data.SetCells(c, row, "");
      return;
    }
    std::vector<ColumnSnapshot> second;
    second.reserve(first.size());
    for (int col = 0; col < c; ++col) second.push_back(data.ClearColumnKeeping(col, rows));
    if (r > 0) second.push_back(data.ClearColumnKeeping(c, r));
    const auto source = ElementWiseExact(kOp == Sub, std::move(first), std::move(second));
    if (source) LinkResults(result, source, data.ColCount(), rows, c, r);
  };
  OverFirstOperand(ws, element, done);
}

// Every element of the result grid's matrix times the number in data cell (0, 0). The number
// is read at every element after the element itself; its conversion is the same each time,
// so it is done once and its outcome, value or error, reused.
void Scale(Workspace& ws) {
  CellGrid& result = ws.StringGrid2;
  const std::string_view number_text = ws.StringGrid1.Cells(0, 0);
  Extended number = 0;
  const bool number_valid = TryStrToFloat(number_text, number);
  auto element = [&](int c, int r) {
    const Extended a = CellValue(result, c, r);
    if (!number_valid) CellValue(ws.StringGrid1, 0, 0);  // raises the number's error
    return Mul(a, number);
  };
  auto done = [&](int c, int r, std::vector<ColumnSnapshot> first) {
    if (!ws.exact_values) return;
    const auto source = ScaleExact(std::move(first), CellExact(ws.StringGrid1, 0, 0));
    if (source)
      LinkResults(result, source, ws.StringGrid1.ColCount(), ws.StringGrid1.RowCount(), c, r);
  };
  OverFirstOperand(ws, element, done);
}

}  // namespace

void Button6Click(Workspace& ws) { Press(ws, kSum); }
void Button7Click(Workspace& ws) { Press(ws, kDifference); }
void Button5Click(Workspace& ws) { Press(ws, kProduct); }
void Button9Click(Workspace& ws) { Press(ws, kScale); }

void SumStep(Workspace& ws) { RunEngine(ws, kSum, ElementWise<Add>); }
void DifferenceStep(Workspace& ws) { RunEngine(ws, kDifference, ElementWise<Sub>); }
void ProductStep(Workspace& ws) { RunEngine(ws, kProduct, MultiplyIntoResult); }
void ScaleStep(Workspace& ws) { RunEngine(ws, kScale, Scale); }

}  // namespace linearium
