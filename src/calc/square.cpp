#include "calc/square.h"

#include "calc/kernels.h"
#include "exact/results.h"
#include "workspace/arithmetic.h"
#include "workspace/blanks.h"
#include "workspace/convert.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// The common start of the determinant, minors, cofactors and inverse: help hidden, busy guard,
// blanks filled, then the refusals in their order. Returns the order n (2 to 4), or 0 when
// the command was refused.
int AcceptedOrder(Workspace& ws, const Message& too_large_message) {
  ws.HideHelp();
  if (ws.BusyGuard()) return 0;
  FillBlanksWithZeros(ws);
  const CellGrid& data = ws.StringGrid1;
  if (data.ColCount() != data.RowCount()) {
    ws.ShowError(Say(said::kNotSquare));
    return 0;
  }
  const int n = data.ColCount();
  if (n > 4) {
    ws.ShowError(Say(too_large_message));
    return 0;
  }
  // Order 1 reads and computes nothing before this refusal.
  if (n <= 1) {
    ws.ShowError(Say(said::kTooSmall));
    return 0;
  }
  return n;
}

// Links result columns 0..cols-1, rows 0..rows-1 (up to the element (stop_col, stop_row) an
// error stopped at) to the exact values of the same command on the data matrix of order n.
void LinkSquareExact(Workspace& ws, SquareResult result, int n, int cols, int rows, int stop_col,
                     int stop_row) {
  if (!ws.exact_values) return;
  if (const auto source = SquareExact(result, n, CopyColumns(ws.StringGrid1, n)))
    LinkResults(ws.StringGrid2, source, cols, rows, stop_col, stop_row);
}

// The matrices of minors and of cofactors: one procedure, its kernel the only difference.
// Each cell is written as soon as it is computed.
void DerivedMatrix(Workspace& ws, Extended (*kernel)(const CellGrid&, int, int, int),
                   SquareResult result) {
  const int n = AcceptedOrder(ws, said::kMinorTooLarge);
  if (n == 0) return;
  int c = 0, r = 0;
  try {
    for (c = 0; c < n; ++c)
      for (r = 0; r < n; ++r)
        ws.StringGrid2.SetCells(c, r, FormatFloat(kernel(ws.StringGrid1, n, c, r)).View());
  } catch (...) {
    LinkSquareExact(ws, result, n, n, n, c, r);
    throw;
  }
  LinkSquareExact(ws, result, n, n, n, n, 0);
}

}  // namespace

void Button2Click(Workspace& ws) {
  const int n = AcceptedOrder(ws, said::kDeterminantTooLarge);
  if (n == 0) return;
  const Extended det = DataDeterminant(ws.StringGrid1, n);
  ws.StringGrid2.ClearBlock(n, n);
  ws.StringGrid2.SetCells(0, 0, FormatFloat(det).View());
  LinkSquareExact(ws, SquareResult::kDeterminant, n, 1, 1, 1, 0);
}

void Button4Click(Workspace& ws) { DerivedMatrix(ws, Minor, SquareResult::kMinors); }
void Button11Click(Workspace& ws) { DerivedMatrix(ws, Cofactor, SquareResult::kCofactors); }

void Button3Click(Workspace& ws) {
  const int n = AcceptedOrder(ws, said::kDeterminantTooLarge);
  if (n == 0) return;
  const CellGrid& data = ws.StringGrid1;
  const Extended det = DataDeterminant(data, n);
  if (det == 0) {  // exact: a determinant rounding left near 0 is inverted
    ws.ShowError(Say(said::kNoInverse));
    return;
  }
  Extended cofactors[4][4];
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) cofactors[c][r] = Cofactor(data, n, c, r);
  const Extended reciprocal = Div(1, det);
  // Each element is the transposed cofactor times the rounded reciprocal, never a division.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r)
      ws.StringGrid2.SetCells(c, r, FormatFloat(Mul(cofactors[r][c], reciprocal)).View());
  LinkSquareExact(ws, SquareResult::kInverse, n, n, n, n, 0);
}

void Button10Click(Workspace& ws) {
  ws.HideHelp();
  FillBlanksWithZeros(ws);  // before the busy guard: blanks become "0" even when refused
  if (ws.BusyGuard()) return;
  if (ws.StringGrid1.ColCount() != ws.StringGrid1.RowCount()) {
    ws.ShowError(Say(said::kNotSquare));
    return;
  }
  TransposeToResult(ws);
}

void TransposeToResult(Workspace& ws) {
  const int n = ws.StringGrid1.ColCount();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) ws.StringGrid2.SetCells(i, j, ws.StringGrid1.Cells(j, i));
  // A text copied is its own exact value, unless it came with a result's.
  bool results_read = false;
  for (int c = 0; c < n; ++c)
    results_read = results_read || !SpansWithin(ws.StringGrid1.ExactSpansOf(c), 0, n).empty();
  if (results_read) LinkSquareExact(ws, SquareResult::kTranspose, n, n, n, n, 0);
}

}  // namespace linearium
