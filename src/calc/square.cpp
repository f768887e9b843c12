#include "calc/square.h"

#include "calc/kernels.h"
#include "workspace/arithmetic.h"
#include "workspace/blanks.h"
#include "workspace/convert.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// The common start of the determinant, minors, cofactors and inverse: help hidden, busy guard,
// blanks filled, then the refusals in their order. Returns the order n (2 to 4), or 0 when
// the command was refused.
int AcceptedOrder(Workspace& ws, const char* too_large_message) {
  ws.HideHelp();
  if (ws.BusyGuard()) return 0;
  FillBlanksWithZeros(ws);
  const CellGrid& data = ws.StringGrid1;
  if (data.ColCount() != data.RowCount()) {
    ws.ShowError(messages::kNotSquare);
    return 0;
  }
  const int n = data.ColCount();
  if (n > 4) {
    ws.ShowError(too_large_message);
    return 0;
  }
  // Order 1 reads and computes nothing before this refusal.
  if (n <= 1) {
    ws.ShowError(messages::kTooSmall);
    return 0;
  }
  return n;
}

// The matrices of minors and of cofactors: one procedure, its kernel the only difference.
// Each cell is written as soon as it is computed.
void DerivedMatrix(Workspace& ws, Extended (*kernel)(const CellGrid&, int, int, int)) {
  const int n = AcceptedOrder(ws, messages::kMinorTooLarge);
  if (n == 0) return;
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r)
      ws.StringGrid2.SetCells(c, r, FormatFloat(kernel(ws.StringGrid1, n, c, r)).View());
}

}  // namespace

void Button2Click(Workspace& ws) {
  const int n = AcceptedOrder(ws, messages::kDeterminantTooLarge);
  if (n == 0) return;
  const Extended det = DataDeterminant(ws.StringGrid1, n);
  ws.StringGrid2.ClearBlock(n, n);
  ws.StringGrid2.SetCells(0, 0, FormatFloat(det).View());
}

void Button4Click(Workspace& ws) { DerivedMatrix(ws, Minor); }
void Button11Click(Workspace& ws) { DerivedMatrix(ws, Cofactor); }

void Button3Click(Workspace& ws) {
  const int n = AcceptedOrder(ws, messages::kDeterminantTooLarge);
  if (n == 0) return;
  const CellGrid& data = ws.StringGrid1;
  const Extended det = DataDeterminant(data, n);
  if (det == 0) {  // exact: a determinant rounding left near 0 is inverted
    ws.ShowError(messages::kNoInverse);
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
}

void Button10Click(Workspace& ws) {
  ws.HideHelp();
  FillBlanksWithZeros(ws);  // before the busy guard: blanks become "0" even when refused
  if (ws.BusyGuard()) return;
  if (ws.StringGrid1.ColCount() != ws.StringGrid1.RowCount()) {
    ws.ShowError(messages::kNotSquare);
    return;
  }
  TransposeToResult(ws);
}

void TransposeToResult(Workspace& ws) {
  const int n = ws.StringGrid1.ColCount();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) ws.StringGrid2.SetCells(i, j, ws.StringGrid1.Cells(j, i));
}

}  // namespace linearium
