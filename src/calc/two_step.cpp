#include "calc/two_step.h"

#include "calc/product.h"
#include "workspace/arithmetic.h"
#include "workspace/blanks.h"
#include "workspace/convert.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

struct Operation {
  const char* single;
  const char* doubled;
  const char* prompt;
  void (*engine)(Workspace&);
  bool product;
};

const Operation kSum{"+", "++", messages::kEnterSecondMatrix, SumStep, false};
const Operation kDifference{"-", "--", messages::kEnterSecondMatrix, DifferenceStep, false};
const Operation kProduct{"*", "**", messages::kEnterSecondMatrix, ProductStep, true};
const Operation kScale{"x", "xx", messages::kEnterNumber, ScaleStep, false};

void Press(Workspace& ws, const Operation& op) {
  ws.HideHelp();
  FillBlanksWithZeros(ws);
  CellGrid& data = ws.StringGrid1;
  if (op.product && (data.ColCount() > kMaxProductSize || data.RowCount() > kMaxProductSize)) {
    ws.ShowError(messages::kProductTooLarge);
    return;
  }
  if (ws.PendingOperation.empty()) {
    ws.PendingOperation = op.single;
    ws.ShowStatus(op.prompt);
    op.engine(ws);
  } else if (ws.PendingOperation == op.single) {
    if (op.product && ws.StringGrid2.ColCount() != data.RowCount()) {
      ws.ShowError(messages::kShapeMismatch);
      return;
    }
    ws.PendingOperation = op.doubled;
    ws.ShowStatus(messages::kDone);
    op.engine(ws);
  } else {
    ws.ShowError(messages::kBusy);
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

// Element by element over the data grid's extent: result (c, r) becomes first op second, and
// the data cell is cleared; a bad text or an overflow stops at its element.
//
// Each element's data cell is cleared once its result is written. The clearing is done when the
// pass ends, or stops on an error, by whole columns: the same cells, at a cost that follows the
// columns, and a cleared column can move into the undo history whole.
template <Extended (*kOp)(Extended, Extended)>
void ElementWise(Workspace& ws) {
  CellGrid& data = ws.StringGrid1;
  CellGrid& result = ws.StringGrid2;
  const int cols = data.ColCount();
  const int rows = data.RowCount();
  int c = 0, r = 0;  // the element being computed
  auto clear_done = [&] {
    data.ClearBlock(c, rows);
    for (int done = 0; done < r; ++done) data.SetCells(c, done, "");
  };
  try {
    for (; c < cols; ++c) {
      for (r = 0; r < rows; ++r) {
        const Extended a = CellValue(result, c, r);
        const Extended b = CellValue(data, c, r);
        result.SetCells(c, r, FormatFloat(kOp(a, b)).View());
      }
    }
    r = 0;
  } catch (...) {
    clear_done();
    throw;
  }
  clear_done();
}

// Every element of the result grid's matrix times the number in data cell (0, 0). The number
// is read at every element after the element itself; its conversion is the same each time,
// so it is done once and its outcome, value or error, reused.
void Scale(Workspace& ws) {
  CellGrid& result = ws.StringGrid2;
  const std::string_view number_text = ws.StringGrid1.Cells(0, 0);
  Extended number = 0;
  const bool number_valid = TryStrToFloat(number_text, number);
  const int cols = ws.StringGrid1.ColCount();
  const int rows = ws.StringGrid1.RowCount();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      const Extended a = CellValue(result, c, r);
      if (!number_valid) CellValue(ws.StringGrid1, 0, 0);  // raises the number's error
      result.SetCells(c, r, FormatFloat(Mul(a, number)).View());
    }
  }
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
