#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Matrices in files: reading a file's bytes into cell texts, and writing cell texts as a
// file, in the formats spreadsheets and other programs exchange. No file is touched here: the
// window reads and writes the bytes.
namespace linearium::files {

// A matrix of cell texts, row by row.
struct Matrix {
  int rows = 0, cols = 0;
  std::vector<std::string> cells;
  // How a file was read, for the status line: "разделитель «;»", "Matrix Market"; empty for a
  // matrix not read from a file.
  std::string read_as;
  const std::string& At(int r, int c) const {
    return cells[static_cast<std::size_t>(r) * cols + c];
  }
};

// What a file holds: its matrix, or, in the words a message shows, why it holds none.
struct ReadResult {
  Matrix matrix;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// The largest file read at all.
inline constexpr std::size_t kMaxFileBytes = std::size_t{100} << 20;

enum class Format {
  kCsv,           // cells separated by ";", lines by "\r\n": what a comma-decimal spreadsheet reads
  kTsv,           // tabs
  kMatrixMarket,  // "%%MatrixMarket matrix array real general"
  kLatex,         // a bmatrix
};

// The format a file's name asks for: .tsv, .mtx, .tex; anything else is CSV.
Format FormatOfName(std::string_view file_name);

// Reads a file's bytes. Matrix Market files (dense "array" and sparse "coordinate", of real or
// integer values, general or symmetric) are read by their header; any other text has a row on
// each line, its cells separated by tabs, ";" or runs of spaces as a pasted block's are, or by
// "," when the text has no tab nor ";" and does not use "," for decimals. Texts are kept as they
// stand, save that a number written with the other decimal separator than the given one gets
// the given one. Refused, with the reason: an empty file, bytes that are not UTF-8 text, rows
// of unequal length, more than 1000 rows or columns, a file over kMaxFileBytes, a malformed
// Matrix Market file.
ReadResult ReadMatrix(std::string_view bytes, char separator);

// A matrix as a file of the given format. Texts are written as they stand; a cell that is a
// fraction "p/q" (an exact value asked for) becomes \frac{p}{q} in LaTeX. Matrix Market takes
// numbers only, with "." for decimals: a cell that is not a number (in the given separator)
// leaves the bytes empty and says why in error.
struct WriteResult {
  std::string bytes;
  std::string error;
};
WriteResult WriteMatrix(const Matrix& matrix, Format format, char separator);

// A text with the characters LaTeX reserves escaped, for its math mode ("a^b" gives
// "a\hat{}b", and a decimal comma "1,5" gives "1{,}5", which takes no space after it) or its
// text mode ("(−1)^(2+3)" gives "(−1)\textasciicircum{}(2+3)").
enum class LatexMode { kMath, kText };
std::string LatexEscaped(std::string_view text, LatexMode mode);
// A cell in LaTeX's math mode: "-3/7" as -\frac{3}{7}, a decimal comma braced.
std::string LatexCell(std::string_view text);
// Whether text is a fraction as ExactText writes one: "-3/7".
bool IsFraction(std::string_view text);

}  // namespace linearium::files
