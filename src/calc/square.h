#pragma once

namespace linearium {

struct Workspace;

// Square-matrix commands on the data grid, results into the result grid. Each hides the help,
// refuses through the status line (busy, not square, order out of range) and otherwise writes
// its result; a bad cell or an arithmetic error ends it with the exception, leaving what was
// already written.

void Button2Click(Workspace& ws);  // determinant into result cell (0, 0), rest of the block cleared
void Button4Click(Workspace& ws);  // matrix of minors, cell by cell
void Button11Click(Workspace& ws);  // matrix of cofactors, cell by cell
void Button3Click(Workspace& ws);   // inverse: adjugate times the rounded reciprocal
void Button10Click(Workspace& ws);  // transpose of any order, texts copied unconverted

// Copies data cell (j, i) into result cell (i, j) over the square data matrix.
void TransposeToResult(Workspace& ws);

}  // namespace linearium
