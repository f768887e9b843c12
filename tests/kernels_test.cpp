/*
 * Checks the determinant, minor and cofactor functions of orders 2 to 4 against small matrices
 * worked out by hand, then the order in which they read their cells. Cells hold texts that are
 * converted as they are read, so the first bad cell in reading order decides which conversion
 * error comes out; FirstReads uses this to recover the whole order. Matrices are written here row
 * by row, while cells and kernel arguments give the column first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "test_support.h"

namespace linearium {
namespace {

using testing::Rows;
using testing::SetMatrix;

CellGrid Grid(const Rows& rows) {
  CellGrid grid(1, 1);
  SetMatrix(grid, rows);
  return grid;
}

const Rows kOrder4 = {
    {"1", "0", "2", "-1"}, {"3", "0", "0", "5"}, {"2", "1", "4", "-3"}, {"1", "0", "5", "0"}};

// The distinct cells a kernel reads, in the order it first reads them: every cell starts bad,
// and each reported cell is made good in turn until the kernel runs through.
std::vector<std::string> FirstReads(int n, const std::function<void(const CellGrid&)>& kernel) {
  CellGrid grid(n, n);
  // Each text names its own cell, column then row: "20?" is column 2, row 0. The question mark
  // makes it unconvertible, and one digit per index limits n to 10.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) grid.SetCells(c, r, std::to_string(c) + std::to_string(r) + "?");
  std::vector<std::string> reads;
  for (;;) {
    try {
      kernel(grid);
      return reads;
    } catch (const EConvertError& e) {
      // The message starts with the quoted text, as in '20?', so the two characters after the
      // opening quote are the cell.
      const std::string cell = e.Message().substr(1, 2);
      reads.push_back(cell);
      grid.SetCells(cell[0] - '0', cell[1] - '0', "1");
    }
  }
}

TEST(Kernels, OrderTwo) {
  const CellGrid g = Grid({{"1", "2"}, {"3", "4"}});
  EXPECT_EQ(Determinant2(g), -2);
  // Striking out column 0 and row 1 leaves the 2; row-first arguments would leave the 3.
  EXPECT_EQ(Minor2(g, 0, 1), 2);
  EXPECT_EQ(Cofactor2(g, 0, 1), -2);
  EXPECT_EQ(Cofactor2(g, 1, 1), 1);
  EXPECT_EQ(Minor2(g, 0, 0), 4);
  EXPECT_EQ(Minor2(g, 1, 0), 3);
  EXPECT_EQ(DataDeterminant(g, 2), -2);
}

TEST(Kernels, OrderThree) {
  const CellGrid g = Grid({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}});
  EXPECT_EQ(Determinant3(g), -3);
  EXPECT_EQ(DataDeterminant(g, 3), -3);
  EXPECT_EQ(Minor3(g, 0, 0), 2);     // 5*10 - 6*8
  EXPECT_EQ(Cofactor3(g, 1, 0), 2);  // -(4*10 - 6*7)
}

TEST(Kernels, OrderFourTermsAndNegatedZeros) {
  const CellGrid g = Grid(kOrder4);
  EXPECT_EQ(CofactorTerm4(g, 0, 0), 25);
  EXPECT_EQ(CofactorTerm4(g, 1, 0), 0);
  // The entry is 0 and its minor 75, so the negated term is -0. That compares equal to 0, and only
  // the sign bit tells them apart.
  EXPECT_TRUE(std::signbit(CofactorTerm4(g, 1, 0)));
  EXPECT_EQ(CofactorTerm4(g, 2, 0), -10);
  EXPECT_EQ(CofactorTerm4(g, 3, 0), 15);
  // The four terms above added up along row 0: 25 - 0 - 10 + 15.
  EXPECT_EQ(DataDeterminant(g, 4), 30);
  EXPECT_EQ(Minor4(g, 1, 0), 75);
  EXPECT_EQ(Cofactor4(g, 1, 0), -75);
  EXPECT_EQ(Minor4(g, 1, 2), -30);
  EXPECT_EQ(Cofactor4(g, 1, 2), 30);
  EXPECT_EQ(Minor4(g, 3, 2), 0);
  EXPECT_TRUE(std::signbit(Cofactor4(g, 3, 2)));
}

TEST(Kernels, OtherOrdersGiveZeroAndReadNothing) {
  // Reading this cell would throw, so a plain 0 also proves that it was not read.
  const CellGrid g = Grid({{"bad"}});
  EXPECT_EQ(DataDeterminant(g, 1), 0);
  EXPECT_EQ(DataDeterminant(g, 5), 0);
}

TEST(Kernels, ReadingOrders) {
  using Reads = std::vector<std::string>;
  EXPECT_EQ(FirstReads(3, [](const CellGrid& g) { Determinant3(g); }),
            (Reads{"00", "11", "22", "21", "12", "10", "01", "02", "20"}));
  EXPECT_EQ(FirstReads(2, [](const CellGrid& g) { Determinant2(g); }),
            (Reads{"00", "11", "10", "01"}));
  // Each term reads its row 0 entry before its minor, so the later terms add only cells not met
  // before.
  EXPECT_EQ(FirstReads(4, [](const CellGrid& g) { DataDeterminant(g, 4); }),
            (Reads{"00", "11", "12", "13", "21", "22", "23", "31", "32", "33", "10", "01", "02",
                   "03", "20", "30"}));
  // Minor4(0, 0) never reads row 0 or column 0.
  EXPECT_EQ(FirstReads(4, [](const CellGrid& g) { Minor4(g, 0, 0); }),
            (Reads{"11", "12", "13", "21", "22", "23", "31", "32", "33"}));
  EXPECT_EQ(FirstReads(3, [](const CellGrid& g) { Cofactor3(g, 1, 2); }),
            (Reads{"00", "01", "20", "21"}));
  EXPECT_EQ(FirstReads(4, [](const CellGrid& g) { CofactorTerm4(g, 2, 0); }),
            (Reads{"20", "01", "02", "03", "11", "12", "13", "31", "32", "33"}));
}

// "first" is column 1, row 0, the sixth distinct read; "second" is column 0, row 1, the seventh,
// and must not be the one reported.
TEST(Kernels, Determinant3StopsAtTheSixthReadBeforeCellZeroOne) {
  const CellGrid g = Grid({{"1", "first", "3"}, {"second", "5", "6"}, {"7", "8", "10"}});
  testing::ExpectThrowMessage<EConvertError>([&] { Determinant3(g); },
                                             "'first' is not a valid floating point value");
}

// Each text converts by itself, but the product 1E8000 is beyond Extended.
TEST(Kernels, OverflowIsRaised) {
  const CellGrid g = Grid({{"1E4000", "1"}, {"1", "1E4000"}});
  EXPECT_THROW(Determinant2(g), EOverflow);
}

}  // namespace
}  // namespace linearium
