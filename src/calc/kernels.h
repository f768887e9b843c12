#pragma once

#include "workspace/cell_grid.h"
#include "workspace/extended.h"

namespace linearium {

// Kernels of the square-matrix commands. Each reads the data grid's cells it needs and
// converts each text with StrToFloat at the moment it reads it, in a fixed order that decides
// which bad cell is reported; nothing is cached between reads. a and c are columns, b and r rows.
// The caller has checked the order (4, 3 or 2) and passes indices inside the matrix.

// The minor of element (a, b): the determinant of what remains without column a and row b.
Extended Minor4(const CellGrid& data, int a, int b);
Extended Minor3(const CellGrid& data, int a, int b);
Extended Minor2(const CellGrid& data, int a, int b);

// The minor negated where a + b is odd (a zero minor there gives a negated zero).
Extended Cofactor4(const CellGrid& data, int a, int b);
Extended Cofactor3(const CellGrid& data, int a, int b);
Extended Cofactor2(const CellGrid& data, int a, int b);

// x(c, r) x Cofactor4(c, r), with x(c, r) read first.
Extended CofactorTerm4(const CellGrid& data, int c, int r);

// Expansion along row 0 of order 3, and the order-2 determinant.
Extended Determinant3(const CellGrid& data);
Extended Determinant2(const CellGrid& data);

// The determinant of the data matrix of order n: along row 0 for 4, Determinant3 for 3,
// Determinant2 for 2, and 0 (nothing read) for any other order.
Extended DataDeterminant(const CellGrid& data, int n);

// The minor and cofactor kernels of order n (4, 3 or 2).
Extended Minor(const CellGrid& data, int n, int a, int b);
Extended Cofactor(const CellGrid& data, int n, int a, int b);

}  // namespace linearium
