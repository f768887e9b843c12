// Matrices in files: every separator and decimal mark, line ends, a byte order mark, Matrix
// Market headers and comments, every refused input with its reason, and round trips.
#include "files/matrix_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/algebra.h"
#include "exact/exact.h"
#include "exact/exact_source.h"
#include "files/grid_files.h"
#include "history/history.h"
#include "test_support.h"

namespace linearium::files {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Unpacks the flat cell list into nested rows, so that a failed comparison prints the matrix in
// its shape. At takes the row first, unlike the grids' Cells.
Rows RowsOf(const Matrix& m) {
  Rows rows(m.rows, std::vector<std::string>(m.cols));
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < m.cols; ++c) rows[r][c] = m.At(r, c);
  return rows;
}

// Appends the cells row after row. The column count comes from the first row, so there must be at
// least one row and all must be equally long, or the cells would not match the shape.
Matrix MatrixOf(const Rows& rows) {
  Matrix m;
  m.rows = static_cast<int>(rows.size());
  m.cols = static_cast<int>(rows[0].size());
  for (const auto& row : rows) m.cells.insert(m.cells.end(), row.begin(), row.end());
  return m;
}

// The char in each case is the program's decimal mark, not the file's separator. Numbers come out
// rewritten to that mark, so "0.5" becomes "0,5" under a comma, while texts such as "x.y" and
// "1.2.3" stay as they are. A comma in the file is ambiguous: "1,5" alone on its line is one
// number under a comma mark but two cells under a point, and "1,5,7" is three cells under either,
// since one number cannot hold two commas.
TEST(MatrixFile, ReadsEveryLayoutOfText) {
  const struct {
    const char* name;
    std::string bytes;
    char separator;
    Rows rows;
  } cases[] = {
      {"semicolons, CRLF", "1,5;2\r\n3;-4\r\n", ',', {{"1,5", "2"}, {"3", "-4"}}},
      {"tabs, no last newline", "1\t2\n3\t4", ',', {{"1", "2"}, {"3", "4"}}},
      {"runs of spaces", "  1   2\n3 4  \n\n", ',', {{"1", "2"}, {"3", "4"}}},
      {"commas with point decimals", "0.5,2\n3, 4.25\n", ',', {{"0,5", "2"}, {"3", "4,25"}}},
      {"comma decimals between spaces", "1,5 2,5\n", ',', {{"1,5", "2,5"}}},
      {"point decimals kept under a point", "0.5;1E-3\n", '.', {{"0.5", "1E-3"}}},
      {"comma decimals under a point", "0,5;7\n", '.', {{"0.5", "7"}}},
      {"texts and quotes kept", "\"a;b\";x.y;1.2.3\n", ',', {{"a;b", "x.y", "1.2.3"}}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "1;2\n",
       ',',
       {{"1", "2"}}},
      {"Cyrillic text", "один;2\n", ',', {{"один", "2"}}},
      {"one column of comma decimals", "1,5\n2,25\n-3,75", ',', {{"1,5"}, {"2,25"}, {"-3,75"}}},
      {"commas under a point separate", "1,5\n2,25\n", '.', {{"1", "5"}, {"2", "25"}}},
      {"commas that cannot be decimals",
       "1,5,7\n2,25,1\n",
       ',',
       {{"1", "5", "7"}, {"2", "25", "1"}}},
      {"lone carriage returns", "1;2\r3;4\r", ',', {{"1", "2"}, {"3", "4"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadMatrix(c.bytes, c.separator);
    // A refused file has no matrix to compare, so this ends the test here instead of going on to
    // the next case.
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(RowsOf(result.matrix), c.rows);
  }
  // How each was read, as the status line says it.
  const struct {
    const char* bytes;
    const char* read_as;
  } ways[] = {
      {"1,5\n2,25\n", "по одному числу в строке"},
      {"1;2\n", "разделитель «;»"},
      {"1\t2\n", "разделитель — табуляция"},
      {"1 2\n", "разделитель — пробелы"},
      {"1,2,3\n", "разделитель «,»"},
      {"%%MatrixMarket matrix array real general\n1 1\n5\n", "Matrix Market"},
  };
  // The same comma is reported in two ways: lines like "1,5" are read as one number each, while
  // "1,2,3" makes the comma the separator.
  for (const auto& way : ways) EXPECT_EQ(ReadMatrix(way.bytes, ',').matrix.read_as, way.read_as);
}

// Array files list values down the columns: 1 and 4 fill the first column of the 2 by 3 case.
// Coordinate entries are row, column, value, counted from 1, so "3 2 -1" lands in the last row's
// second cell. Symmetric files give only the lower triangle, and the rest is mirrored: three
// values fill a 2 by 2 array, and the single 0.5 at row 2, column 1 also appears at row 1, column
// 2.
TEST(MatrixFile, ReadsMatrixMarket) {
  const struct {
    const char* name;
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"array, column by column, comments",
       "%%MatrixMarket matrix array real general\n% a comment\n%\n2 3\n1\n4\n2.5\n5\n3\n-6e2\n",
       {{"1", "2,5", "3"}, {"4", "5", "-6e2"}}},
      {"coordinate, missing entries 0",
       "%%MatrixMarket matrix coordinate integer general\n3 2 2\n1 1 7\n3 2 -1\n",
       {{"7", "0"}, {"0", "0"}, {"0", "-1"}}},
      {"symmetric array",
       "%%MatrixMarket matrix array real symmetric\n2 2\n1\n2\n3\n",
       {{"1", "2"}, {"2", "3"}}},
      {"symmetric coordinate, CRLF",
       "%%MatrixMarket matrix coordinate real symmetric\r\n2 2 1\r\n2 1 0.5\r\n",
       {{"0", "0,5"}, {"0,5", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadMatrix(c.bytes, ',');
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(RowsOf(result.matrix), c.rows);
  }
}

TEST(MatrixFile, RefusesBadInputSayingWhy) {
  // One row more than the limit of 1000.
  std::string tall;
  for (int i = 0; i < 1001; ++i) tall += "1\n";
  // The table adds a last "1" to this line, which makes 1002 cells.
  std::string wide;
  for (int i = 0; i < 1001; ++i) wide += "1;";
  std::string long_line(8 << 20, '7');  // one cell of 8 MB: read, in linear time
  // The first line sets the width, and a blank line between rows counts as a row of 0 cells. Two
  // Matrix Market cases are built so that a careless check would accept them. The count
  // 6148914691236517207 times 3 is 2^64 + 5, which wraps to 5 in 64 bits, exactly the five numbers
  // that follow. The size "2.5 1", read only up to the point, would be 2 by 1, which matches its
  // two values.
  const struct {
    const char* name;
    // A std::string, because the binary case contains a zero byte, where a plain C string would
    // end.
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "файл пуст"},
      {"blank lines only", "\n \r\n", "файл пуст"},
      {"ragged", "1;2;3;4\n1;2;3;4\n1;2;3;4\n1;2;3;4\n1;2;3;4\n1;2;3;4\n1;2;3;4;5\n",
       "строка 7: 5 ячеек вместо 4"},
      {"a blank line inside", "1 2\n\n3 4\n", "строка 2: 0 ячеек вместо 2"},
      {"binary", std::string("1;2\n\0\x01", 6), "файл не является текстом"},
      {"not UTF-8", "1;\xFF\n", "файл не является текстом"},
      {"cut UTF-8", "1;\xD0", "файл не является текстом"},
      {"too many rows", tall, "больше 1000 строк"},
      {"too many columns", wide + "1\n", "больше 1000 столбцов"},
      {"over 100 MB", std::string(kMaxFileBytes + 1, '1'), "файл больше 100 МБ"},
      {"MM complex", "%%MatrixMarket matrix array complex general\n1 1\n1 0\n",
       "Matrix Market: значения должны быть real или integer"},
      {"MM too few values", "%%MatrixMarket matrix array real general\n2 2\n1\n2\n3\n",
       "Matrix Market: ожидалось 4 чисел после размеров, найдено 3"},
      {"MM index outside", "%%MatrixMarket matrix coordinate real general\n2 2 1\n3 1 5\n",
       "Matrix Market: строка 3: индекс вне матрицы"},
      {"MM column index 0", "%%MatrixMarket matrix coordinate real general\n2 2 1\n1 0 5\n",
       "Matrix Market: строка 3: индекс вне матрицы"},
      {"MM count wrapping when tripled",
       "%%MatrixMarket matrix coordinate real general\n2 2 6148914691236517207\n1 1 5 1 2\n",
       "Matrix Market: указано значений: 6148914691236517207, в файле только 1"},
      {"MM size read by its prefix", "%%MatrixMarket matrix array real general\n2.5 1\n1\n2\n",
       "Matrix Market: неверная строка размеров"},
      {"MM bad size", "%%MatrixMarket matrix array real general\nx 2\n",
       "Matrix Market: неверная строка размеров"},
      {"MM too large", "%%MatrixMarket matrix coordinate real general\n1001 2 0\n",
       "больше 1000 строк"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadMatrix(c.bytes, ',');
    EXPECT_EQ(result.error, c.error);
    // A refusal must not leave a partly read matrix behind.
    EXPECT_EQ(result.matrix.cells.size(), 0u);
  }
  EXPECT_TRUE(ReadMatrix(long_line, ',').Ok());
}

TEST(MatrixFile, WritesEachFormatAndReadsItBack) {
  // The third cell holds a semicolon and quotes, and the second row has a blank cell. CSV has to
  // quote that text and double its quotes; with tabs it is written unchanged, and reading it back
  // must still take the tab as the separator despite the semicolon.
  const Rows rows = {{"1,5", "-2", "a;\"b\""}, {"1E-5", "", "0"}};
  const struct {
    const char* name;
    Format format;
    std::string bytes;
  } cases[] = {
      {"csv", Format::kCsv, "1,5;-2;\"a;\"\"b\"\"\"\r\n1E-5;;0\r\n"},
      {"tsv", Format::kTsv, "1,5\t-2\ta;\"b\"\n1E-5\t\t0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WriteResult written = WriteMatrix(MatrixOf(rows), c.format, ',');
    EXPECT_EQ(written.bytes, c.bytes);
  }
  // A blank cell does not survive a spreadsheet's round trip through runs of spaces, but
  // through ";" and tabs it does.
  for (const Format format : {Format::kCsv, Format::kTsv}) {
    const ReadResult back = ReadMatrix(WriteMatrix(MatrixOf(rows), format, ',').bytes, ',');
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(RowsOf(back.matrix), rows);
  }

  // Matrix Market has no blank cells and uses decimal points. The values go out column by column,
  // 1.5 and 1E-5 before -2, and the blank becomes 0, so this round trip returns "0" where the cell
  // was empty.
  const Rows numbers = {{"1,5", "-2"}, {"1E-5", ""}};
  const WriteResult market = WriteMatrix(MatrixOf(numbers), Format::kMatrixMarket, ',');
  EXPECT_EQ(market.bytes,
            "%%MatrixMarket matrix array real general\n% ЛИНЕАРИУМ\n2 2\n1.5\n1E-5\n-2\n0\n");
  EXPECT_EQ(RowsOf(ReadMatrix(market.bytes, ',').matrix), (Rows{{"1,5", "-2"}, {"1E-5", "0"}}));
  // One cell that is not a number refuses the whole matrix: the error names its place counted from
  // 1, and no bytes are produced.
  const WriteResult refused = WriteMatrix(MatrixOf(rows), Format::kMatrixMarket, ',');
  EXPECT_EQ(refused.error, "строка 1, столбец 3: \"a;\"b\"\" не число");
  EXPECT_TRUE(refused.bytes.empty());

  // The minus goes in front of the fraction. The braces around the decimal comma keep TeX from
  // adding the space it puts after punctuation in math.
  const Rows exact = {{"1/3", "-7/2", "0,5"}, {"x_1", "100", "-1"}};
  EXPECT_EQ(WriteMatrix(MatrixOf(exact), Format::kLatex, ',').bytes,
            "\\begin{bmatrix}\n\\frac{1}{3} & -\\frac{7}{2} & 0{,}5 \\\\\nx\\_1 & 100 & -1\n"
            "\\end{bmatrix}\n");
}

// The two modes need different commands for the same character, and only math puts braces around a
// decimal comma. The empty braces after a command end its name: without them "\backslash" followed
// by "b" would be read as one unknown command.
TEST(MatrixFile, LatexEscapesWhatItReserves) {
  const struct {
    const char* text;
    const char* math;
    const char* words;
  } cases[] = {
      {"50% & $x_1$ #2", "50\\% \\& \\$x\\_1\\$ \\#2", "50\\% \\& \\$x\\_1\\$ \\#2"},
      {"{a}\\b", "\\{a\\}\\backslash{}b", "\\{a\\}\\textbackslash{}b"},
      {"(−1)^(2+3) ~ 1,5", "(−1)\\hat{}(2+3) \\sim{} 1{,}5",
       "(−1)\\textasciicircum{}(2+3) \\textasciitilde{} 1,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LatexEscaped(c.text, LatexMode::kMath), c.math);
    EXPECT_EQ(LatexEscaped(c.text, LatexMode::kText), c.words);
  }
}

// The extension is matched without regard to case, and a name without a known one gets CSV.
TEST(MatrixFile, FormatFollowsTheName) {
  EXPECT_EQ(FormatOfName("a.CSV"), Format::kCsv);
  EXPECT_EQ(FormatOfName("a.txt"), Format::kCsv);
  EXPECT_EQ(FormatOfName("dir.x/a"), Format::kCsv);
  EXPECT_EQ(FormatOfName("a.tsv"), Format::kTsv);
  EXPECT_EQ(FormatOfName("a.mtx"), Format::kMatrixMarket);
  EXPECT_EQ(FormatOfName("a.tex"), Format::kLatex);
}

// A file's matrix into the workspace and the grids' matrices out of it.
struct GridFiles : testing::StartedWorkspace {};

// Loads a 4 by 2 matrix over a 3 by 3 one. The load changes both size editors, the grid's shape
// and its cells, and a single Undo must bring them all back.
TEST_F(GridFiles, ALoadSetsTheShapeAndIsOneStep) {
  History history(ws);
  testing::SetMatrix(ws.StringGrid1, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
  const Rows before = testing::Matrix(ws.StringGrid1);
  history.BeginStep();
  LoadMatrix(ws, MatrixOf({{"0.5", "x"}, {"-1", ""}, {"3", "4"}, {"5", "6"}}));
  history.EndStep();
  EXPECT_EQ(ws.SpinEdit1.Text(), "4");
  EXPECT_EQ(ws.SpinEdit2.Text(), "2");
  EXPECT_EQ(testing::Matrix(ws.StringGrid1),
            (Rows{{"0.5", "x"}, {"-1", ""}, {"3", "4"}, {"5", "6"}}));
  EXPECT_EQ(ws.StringGrid2.RowCount(), 4);  // the reset resized the result grid too
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(testing::Matrix(ws.StringGrid1), before);
  EXPECT_EQ(ws.SpinEdit1.Text(), "3");
}

// Saved with fractions, a result opens back as the same numbers with the same exact values,
// and a command reads them.
TEST_F(GridFiles, FractionsSavedOpenBackAsNumbers) {
  // The sizes come first, because changing a size editor clears the data grid.
  ws.SpinEdit1.SetText("1");
  ws.SpinEdit2.SetText("2");
  testing::SetMatrix(ws.StringGrid1, {{"3", "1"}});
  RunAlgebraCommand(ws, AlgebraCommand::kReducedForm);  // 1 1/3
  // The true asks for exact values: the cell is saved as 1/3 and not as its rounded decimal.
  const WriteResult saved = WriteMatrix(MatrixOfExtent(ws.StringGrid2, true), Format::kCsv, '.');
  EXPECT_EQ(saved.bytes, "1;1/3\r\n");
  const ReadResult read = ReadMatrix(saved.bytes, '.');
  ASSERT_TRUE(read.Ok());
  LoadMatrix(ws, read.matrix);
  EXPECT_EQ(ws.Memo1.text, "Прочитано 1 × 2, разделитель «;»");
  EXPECT_EQ(ws.StringGrid1.Cells(1, 0), "0.333333333333333");
  // The cell shows 15 digits but keeps the fraction read from the file; taken from the shown text,
  // the value would be 333333333333333/10^15.
  EXPECT_EQ(ExactText(CellExact(ws.StringGrid1, 1, 0).value), "1/3");
  RunAlgebraCommand(ws, AlgebraCommand::kRank);
  EXPECT_EQ(ws.Memo1.text, "Ранг матрицы: 1");
}

TEST_F(GridFiles, AResultIsWrittenOverItsExtentWithItsExactValues) {
  ws.SpinEdit1.SetText("2");
  ws.SpinEdit2.SetText("2");
  testing::SetMatrix(ws.StringGrid1, {{"1", "2"}, {"3", "4"}});
  Button3Click(ws);  // the inverse: -2 1 / 1.5 -0.5, the heading row its first row
  // With false the texts come out as the grid shows them, with true as exact fractions: 1.5
  // becomes 3/2.
  EXPECT_EQ(RowsOf(MatrixOfExtent(ws.StringGrid2, false)), (Rows{{"-2", "1"}, {"1.5", "-0.5"}}));
  EXPECT_EQ(RowsOf(MatrixOfExtent(ws.StringGrid2, true)), (Rows{{"-2", "1"}, {"3/2", "-1/2"}}));
  EXPECT_EQ(SelectionAsLatex(ws.StringGrid2, 0, 1, 1, 1),
            "\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n");
}

}  // namespace
}  // namespace linearium::files
