/*
 * Computes minors, cofactors and determinants of orders 2 to 4 directly from the grid's texts. The
 * order-4 and order-3 minors first copy their kept cells into a small array, then combine them
 * with the checked Add, Sub and Mul; a cofactor puts its sign on a minor, and the order-4
 * determinant adds four products of an element and its cofactor. The last three functions pick the
 * kernel by order. Reordering a read can change which bad cell is reported.
 */
#include "calc/kernels.h"

#include "workspace/arithmetic.h"
#include "workspace/cell_values.h"

namespace linearium {
namespace {

Extended X(const CellGrid& data, int c, int r) { return CellValue(data, c, r); }

// The kept cells of a minor, m[i][j] for the i-th kept column and j-th kept row from 1, read
// column by column, each column top to bottom.
template <int kKept>
struct KeptCells {
  Extended m[kKept + 1][kKept + 1] = {};

  // Skips column a and row b and closes the gap: with a = 1, b = 0 on order 4, columns 0, 2, 3
  // become i = 1, 2, 3 and rows 1, 2, 3 become j = 1, 2, 3.
  KeptCells(const CellGrid& data, int a, int b) {
    int i = 0;
    for (int c = 0; c < data.ColCount(); ++c) {
      if (c == a) continue;
      if (++i > kKept) break;  // only on a matrix of another order, which callers refuse
      int j = 0;
      for (int r = 0; r < data.RowCount(); ++r) {
        if (r == b) continue;
        if (++j > kKept) break;
        m[i][j] = X(data, c, r);
      }
    }
  }
};

Extended WithCofactorSign(Extended minor, int a, int b) {
  return (a + b) % 2 != 0 ? -minor : minor;
}

}  // namespace

Extended Minor4(const CellGrid& data, int a, int b) {
  const KeptCells<3> k(data, a, b);
  const auto& m = k.m;
  // Expansion along the first kept row, m[1][1], m[2][1], m[3][1]; the middle term's minus sits on
  // its factor, so the three terms are simply added.
  const Extended t1 = Mul(Sub(Mul(m[2][2], m[3][3]), Mul(m[3][2], m[2][3])), m[1][1]);
  const Extended t2 = Mul(Sub(Mul(m[1][2], m[3][3]), Mul(m[3][2], m[1][3])), -m[2][1]);
  const Extended t3 = Mul(Sub(Mul(m[1][2], m[2][3]), Mul(m[2][2], m[1][3])), m[3][1]);
  return Add(Add(t1, t2), t3);
}

Extended Minor3(const CellGrid& data, int a, int b) {
  const KeptCells<2> k(data, a, b);
  const auto& m = k.m;
  return Sub(Mul(m[1][1], m[2][2]), Mul(m[2][1], m[1][2]));
}

// The one cell left over: a = 0, b = 1 reads column 1, row 0.
Extended Minor2(const CellGrid& data, int a, int b) { return X(data, 1 - a, 1 - b); }

Extended Cofactor4(const CellGrid& data, int a, int b) {
  return WithCofactorSign(Minor4(data, a, b), a, b);
}
Extended Cofactor3(const CellGrid& data, int a, int b) {
  return WithCofactorSign(Minor3(data, a, b), a, b);
}
Extended Cofactor2(const CellGrid& data, int a, int b) {
  return WithCofactorSign(Minor2(data, a, b), a, b);
}

Extended CofactorTerm4(const CellGrid& data, int c, int r) {
  // Read in its own statement, because C++ leaves the evaluation order of Mul's arguments open.
  const Extended x = X(data, c, r);
  return Mul(x, Cofactor4(data, c, r));
}

Extended Determinant3(const CellGrid& data) {
  // All fifteen reads come first, in this order, then the arithmetic.
  const Extended a00 = X(data, 0, 0), a11 = X(data, 1, 1), a22 = X(data, 2, 2);
  // Bad texts at both (2, 1) and (1, 0) report (2, 1), which is read first.
  const Extended a21 = X(data, 2, 1), a12 = X(data, 1, 2);
  const Extended minus_b10 = -X(data, 1, 0);
  const Extended b01 = X(data, 0, 1), b22 = X(data, 2, 2), b21 = X(data, 2, 1);
  const Extended b02 = X(data, 0, 2);
  const Extended c20 = X(data, 2, 0), c01 = X(data, 0, 1), c12 = X(data, 1, 2);
  const Extended c11 = X(data, 1, 1), c02 = X(data, 0, 2);
  const Extended t1 = Mul(Sub(Mul(a11, a22), Mul(a21, a12)), a00);
  const Extended t2 = Mul(Sub(Mul(b01, b22), Mul(b21, b02)), minus_b10);
  const Extended t3 = Mul(Sub(Mul(c01, c12), Mul(c11, c02)), c20);
  return Add(Add(t1, t2), t3);
}

Extended Determinant2(const CellGrid& data) {
  const Extended x00 = X(data, 0, 0), x11 = X(data, 1, 1);
  const Extended x10 = X(data, 1, 0), x01 = X(data, 0, 1);
  return Sub(Mul(x00, x11), Mul(x10, x01));
}

Extended DataDeterminant(const CellGrid& data, int n) {
  switch (n) {
    case 4: {
      Extended sum = 0;
      for (int c = 0; c < 4; ++c) sum = Add(CofactorTerm4(data, c, 0), sum);
      return sum;
    }
    case 3:
      return Determinant3(data);
    case 2:
      return Determinant2(data);
    default:
      return 0;
  }
}

// Any order other than 4 or 3 falls to the order-2 kernel, so n must be checked beforehand.
Extended Minor(const CellGrid& data, int n, int a, int b) {
  switch (n) {
    case 4:
      return Minor4(data, a, b);
    case 3:
      return Minor3(data, a, b);
    default:
      return Minor2(data, a, b);
  }
}

Extended Cofactor(const CellGrid& data, int n, int a, int b) {
  switch (n) {
    case 4:
      return Cofactor4(data, a, b);
    case 3:
      return Cofactor3(data, a, b);
    default:
      return Cofactor2(data, a, b);
  }
}

}  // namespace linearium
