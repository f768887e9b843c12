// What typed and pasted texts are stored as: fractions as numbers with their exact values, the
// other decimal separator as the current one, everything else as typed; and the paste that
// grows the data grid to fit.
#include "exact/typed_input.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/algebra.h"
#include "commands/clipboard.h"
#include "exact/exact_source.h"
#include "history/history.h"
#include "test_support.h"

namespace linearium {
namespace {

TEST(TypedInput, FractionsAndTheOtherSeparator) {
  const std::string huge = "1" + std::string(40, '0');
  const struct {
    char separator;
    std::string typed;
    std::string text;
    const char* exact;  // nullptr: no fraction kept
  } cases[] = {
      {',', "1/3", "0,333333333333333", "1/3"},
      {'.', "1/3", "0.333333333333333", "1/3"},
      {',', " -2/4 ", "-0,5", "-1/2"},
      {',', "+6/3", "2", "2"},
      {',', "1/-3", "-0,333333333333333", "-1/3"},
      {',', "-1/-3", "0,333333333333333", "1/3"},
      {',', huge + "/3", "3,33333333333333E39", nullptr},  // its fraction checked below
      {',', "1/0", "1/0", nullptr},
      {',', "1/ 0", "1/ 0", nullptr},
      {',', "1.5/2", "1.5/2", nullptr},
      {',', "1/2/3", "1/2/3", nullptr},
      {',', "/3", "/3", nullptr},
      {',', "- 1/3", "- 1/3", nullptr},
      {',', "0.5", "0,5", nullptr},
      {',', "1.5E3", "1,5E3", nullptr},
      {'.', "-1,25", "-1.25", nullptr},
      {',', "1,5", "1,5", nullptr},      // already the current separator
      {',', " 0.5 ", " 0,5 ", nullptr},  // spaces as typed
      {',', "1.2.3", "1.2.3", nullptr},  // not a number either way
      {',', "abc", "abc", nullptr},
      {',', "1" + std::string(5000, '0') + "/1", "1" + std::string(5000, '0') + "/1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    SetDecimalSeparator(c.separator);
    const TypedCell cell = TypedText(c.typed);
    EXPECT_EQ(cell.text, c.text);
    if (c.exact != nullptr) {
      ASSERT_TRUE(cell.fraction);
      EXPECT_EQ(ExactText(cell.exact), c.exact);
    }
  }
  SetDecimalSeparator(',');
  const TypedCell big = TypedText(huge + "/3");
  ASSERT_TRUE(big.fraction);  // past 64 bits: rounded through MPFR
  EXPECT_EQ(big.exact, mpq_class(mpz_class(huge), 3));
  SetDecimalSeparator('.');
}

struct TypedCells : testing::StartedWorkspace {};

// A typed fraction's exact value is its own, beside a text that rounds it; undo takes both.
TEST_F(TypedCells, AFractionKeepsItsExactValue) {
  History history(ws);
  history.BeginStep();
  TypeCell(ws.StringGrid1, 1, 2, "2/6");
  history.EndStep();
  EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "0.333333333333333");
  EXPECT_EQ(CellExact(ws.StringGrid1, 1, 2).value, mpq_class(1, 3));
  // Retyped as a decimal: the text's own value again.
  TypeCell(ws.StringGrid1, 1, 2, "0.5");
  EXPECT_EQ(CellExact(ws.StringGrid1, 1, 2).value, mpq_class(1, 2));
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.StringGrid1.Cells(1, 2), "");
}

// Ctrl+V at the first cell of a larger block sets the editors to its shape and pastes it whole
// (one step); elsewhere it is clipped; a block that fits changes no editor.
TEST_F(TypedCells, APasteAtTheFirstCellGrowsTheGridToFit) {
  History history(ws);
  history.BeginStep();
  EXPECT_EQ(PasteIntoData(ws, 0, 0, "1\t2\t3\t4\n5\t6\t7\t8\n1/2\t0\t0\t0\n9\t9\t9\t9\n9\n"), 17);
  history.EndStep();
  EXPECT_EQ(ws.SpinEdit1.Text(), "5");
  EXPECT_EQ(ws.SpinEdit2.Text(), "4");
  EXPECT_EQ(ws.StringGrid1.Cells(3, 3), "9");
  EXPECT_EQ(ws.StringGrid1.Cells(0, 2), "0.5");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");
  EXPECT_EQ(ws.StringGrid1.Cells(0, 0), "");

  EXPECT_EQ(PasteIntoData(ws, 1, 0, "1\t2\t3\t4"), 2);  // not the first cell: clipped
  EXPECT_EQ(ws.SpinEdit2.Text(), "3");
  EXPECT_EQ(PasteIntoData(ws, 0, 0, "7\t8"), 2);  // fits: the editors stay
  EXPECT_EQ(ws.SpinEdit2.Text(), "3");
  std::string wide;
  for (int i = 0; i < 1200; ++i) wide += "1\t";
  PasteIntoData(ws, 0, 0, wide);
  EXPECT_EQ(ws.SpinEdit2.Text(), "1000");  // at most the largest size
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");     // a single row grows, and shrinks nothing
  EXPECT_EQ(ws.Memo1.text, "Вставлено 1 × 1000: строка 1, столбцы 1–1000");
}

// A block of at least 2 x 2 at the first cell becomes the matrix, smaller or of the same shape
// (no old row or ragged cell left); Ctrl+Shift+V does so from any cell; the memory grid is left.
TEST_F(TypedCells, ABlockAtTheFirstCellBecomesTheMatrix) {
  testing::SetData(ws, testing::Rows(5, std::vector<std::string>(5, "1")));
  ws.StringGrid3.SetCells(0, 0, "42");
  History history(ws);
  history.BeginStep();
  PasteIntoData(ws, 0, 0, "1\t0\t0\t0\t0\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t0\t0\n");
  history.EndStep();
  EXPECT_EQ(ws.SpinEdit1.Text(), "4");
  EXPECT_EQ(ws.StringGrid1.RowCount(), 4);
  EXPECT_EQ(ws.StringGrid3.Cells(0, 0), "42");
  EXPECT_EQ(ws.Memo1.text, "Вставлено 4 × 5: строки 1–4, столбцы 1–5");
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "3");
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(ws.SpinEdit1.Text(), "5");

  // Same shape, ragged: the short row's old texts go.
  testing::SetData(ws, {{"7", "7"}, {"7", "7"}});
  PasteIntoData(ws, 0, 0, "1\t2\n3\n");
  EXPECT_EQ(testing::Matrix(ws.StringGrid1), (testing::Rows{{"1", "2"}, {"3", ""}}));

  // From another cell, as a matrix.
  PasteIntoData(ws, 1, 1, "5 6 7", true);
  EXPECT_EQ(testing::Matrix(ws.StringGrid1), (testing::Rows{{"5", "6", "7"}}));
  EXPECT_EQ(ws.StringGrid3.Cells(0, 0), "42");
}

// Elsewhere a paste is clipped, and the status says where it landed and what was cut.
TEST_F(TypedCells, APasteSaysWhereItLandedAndWhatWasCut) {
  testing::SetData(ws, testing::Rows(4, std::vector<std::string>(6, "0")));
  const struct {
    int col, row;
    const char* text;
    const char* status;
  } cases[] = {
      {1, 0, "1\t2\t3\t4\t5\n1\t2\t3\t4\t5\n1\t2\t3\t4\t5\n1\t2\t3\t4\t5\n",
       "Вставлено 4 × 5: строки 1–4, столбцы 2–6"},
      {2, 0, "1\t2\t3\t4\t5\n",
       "Вставлено 1 × 4: строка 1, столбцы 3–6 (не поместилось: 1 столбец)"},
      {5, 1, "1 2\n3 4\n5 6\n7 8\n9 9\n",
       "Вставлено 3 × 1: строки 2–4, столбец 6 (не поместилось: 2 строки, 1 столбец)"},
      {0, 3, "1\n2\n3\n4\n5\n6\n",
       "Вставлено 1 × 1: строка 4, столбец 1 (не поместилось: 5 строк)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PasteIntoData(ws, c.col, c.row, c.text);
    EXPECT_EQ(ws.Memo1.text, c.status);
    EXPECT_EQ(ws.SpinEdit1.Text(), "4");
    EXPECT_EQ(ws.SpinEdit2.Text(), "6");
  }
}

// A LaTeX matrix, as this program or a textbook writes it, pastes as the matrix it writes.
TEST_F(TypedCells, ALatexMatrixPastesAsItsMatrix) {
  const struct {
    const char* latex;
    testing::Rows rows;
  } cases[] = {
      {"\\begin{pmatrix}\n1 & -2 \\\\\n3 & 4\n\\end{pmatrix}", {{"1", "-2"}, {"3", "4"}}},
      {"\\begin{bmatrix}\n\\frac{1}{2} & 0 \\\\\n-\\frac{3}{4} & 1{,}5 \\\\\n\\end{bmatrix}\n",
       {{"0.5", "0"}, {"-0.75", "1.5"}}},
      {"$\\left(\\begin{array}{cc} 1 & 2 \\\\ 3 & \xE2\x88\x92 4 \\end{array}\\right)$",
       {{"1", "2"}, {"3", "-4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latex);
    testing::SetData(ws, {{"9"}});
    PasteIntoData(ws, 0, 0, c.latex);
    EXPECT_EQ(testing::Matrix(ws.StringGrid1), c.rows);
  }
  EXPECT_EQ(CellExact(ws.StringGrid1, 1, 1).value, mpq_class(-4));
}

}  // namespace
}  // namespace linearium
