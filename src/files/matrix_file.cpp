/*
 * Turns file bytes into a Matrix of cell texts and back. ReadMatrix checks size and encoding, then
 * picks a reader: ReadMatrixMarket for its banner, ReadDelimited for other text, which settles on
 * a separator before it splits lines into cells. Both readers pass cells through InSeparator, so
 * the texts come out with the user's decimal separator, and a refusal returns an empty matrix with
 * a message. WriteMatrix builds the whole output in memory, with CsvCell and LatexCell shaping
 * single cells for their formats.
 */
#include "files/matrix_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "commands/clipboard.h"
#include "exact/typed_input.h"
#include "workspace/convert.h"
#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium::files {
namespace {

// Checks the shape of each sequence: the lead byte tells how many bytes follow, and each of those
// must start with the bits 10. For "é", bytes C3 A9, C3 >> 5 is 6, so one byte follows, and A9 >>
// 6 is 2.
bool ValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead == 0) return false;  // text has no NUL bytes
    const int more = lead < 0x80         ? 0
                     : (lead >> 5) == 6  ? 1
                     : (lead >> 4) == 14 ? 2
                     : (lead >> 3) == 30 ? 3
                                         : -1;
    // The last byte needed is at i + more, so a sequence cut off by the end of the file is
    // refused, as is a byte that cannot lead one.
    if (more < 0 || i + more >= bytes.size()) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    i += 1 + more;
  }
  return true;
}

std::string RowsTooMany() { return Say(said::kRowsTooMany, {kMaxGridSize}); }
std::string ColumnsTooMany() { return Say(said::kColumnsTooMany, {kMaxGridSize}); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Commas separate cells when nothing else does and they are not decimal commas: no tab or ";"
// anywhere, and no line with two cells side by side separated by spaces alone ("1,5 2,5").
bool CommaSeparated(std::string_view text) {
  if (text.find_first_of("\t;") != std::string_view::npos) return false;
  if (text.find(',') == std::string_view::npos) return false;
  // Starts at 1 and stops before the last character, so that text[i - 1] exists and a closing
  // space is not looked at.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != ' ') continue;
    std::size_t j = i;
    while (j < text.size() && text[j] == ' ') ++j;
    // The characters on both sides of a run of spaces decide. In "1, 2" a comma stands before it,
    // so the commas may still separate; in "1,5 2,5" it lies between 5 and 2, so the spaces do.
    // The end of the text counts as a line end.
    const char before = text[i - 1], after = j < text.size() ? text[j] : '\n';
    if (before != ',' && before != '\n' && before != '\r' && after != ',' && after != '\n' &&
        after != '\r')
      return false;
    i = j;
  }
  return true;
}

// A line's cells separated by ";" or ",", as a spreadsheet writes them: a cell may be quoted,
// "text" with "" for a quote inside, and then holds separators as text.
std::vector<std::string> QuotedCells(std::string_view line, char separator, std::size_t most) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  for (;;) {
    std::string cell;
    const std::size_t start = i;
    while (i < line.size() && line[i] == ' ') ++i;
    // Spaces before an opening quote are dropped. The cell "a""b" gives a"b; a quote never closed
    // runs to the end of the line, and text between the closing quote and the separator is added
    // to the cell.
    if (i < line.size() && line[i] == '"') {
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          cell += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      while (i < line.size() && line[i] != separator) cell += line[i++];
    } else {
      // Not quoted, so back to before the skipped spaces: a cell between semicolons keeps them,
      // while one between commas is trimmed, since "1, 2" is a usual way to write a list.
      i = start;
      while (i < line.size() && line[i] != separator) cell += line[i++];
      if (separator == ',') cell = std::string(Trimmed(cell));
    }
    cells.push_back(std::move(cell));
    if (i >= line.size() || cells.size() > most) return cells;
    ++i;  // past the separator
  }
}

ReadResult ReadDelimited(std::string_view text, char separator) {
  ReadResult result;
  Matrix& m = result.matrix;
  // Blank lines at the end are no rows: cut before splitting, so that the split can stop at
  // the most rows a grid takes.
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return {{}, Say(said::kFileEmpty)};
  // Cut at the line's end, not right after the last visible character, so that tabs closing the
  // last row still count as empty cells.
  text = text.substr(0, text.find('\n', last));
  const std::vector<std::string_view> lines = SplitLines(text, kMaxGridSize);
  if (lines.size() > static_cast<std::size_t>(kMaxGridSize)) return {{}, RowsTooMany()};
  // Read both ways, the reading that makes every cell a number in the user's separator wins:
  // "1,5" on each line of a comma-decimal user's file is one column of numbers.
  const bool commas =
      CommaSeparated(text) &&
      !(separator == ',' && std::all_of(lines.begin(), lines.end(), [](std::string_view line) {
          // One line that is not a single number, such as "1,5,2", is enough for commas to
          // separate cells throughout the file.
          Extended unused;
          return TryStrToFloat(Trimmed(line), ',', unused);
        }));
  const auto most = static_cast<std::size_t>(kMaxGridSize);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::vector<std::string> cells;
    // Tabs or semicolons are chosen line by line: a line with a tab goes to SplitCells even if it
    // holds a semicolon, which then stays part of a cell's text.
    if (commas ||
        (line.find('\t') == std::string_view::npos && line.find(';') != std::string_view::npos)) {
      cells = QuotedCells(line, commas ? ',' : ';', most);
    } else {
      for (const std::string_view cell : SplitCells(line, most)) cells.emplace_back(cell);
    }
    if (cells.size() > most) return {{}, ColumnsTooMany()};
    // The first row sets the width and later rows must match it. The message counts rows from 1.
    if (i == 0) m.cols = static_cast<int>(cells.size());
    if (cells.size() != static_cast<std::size_t>(m.cols) || m.cols == 0)
      return {{}, Say(said::kCellsInRow, {i + 1, cells.size(), m.cols})};
    for (const std::string& cell : cells) m.cells.push_back(InSeparator(cell, separator));
  }
  m.rows = static_cast<int>(lines.size());
  // There is a first line, because a text with nothing but blanks was refused above. The status
  // line describes the separator by this line alone.
  const std::string_view first = lines.front();
  m.read_as = Say(commas                                       ? said::kReadWithCommas
                  : first.find('\t') != std::string_view::npos ? said::kReadWithTabs
                  : first.find(';') != std::string_view::npos  ? said::kReadWithSemicolons
                  : m.cols > 1                                 ? said::kReadWithSpaces
                                                               : said::kReadOnePerLine);
  return result;
}

// Matrix Market: a header line, comment lines of "%", a size line, then the values.
ReadResult ReadMatrixMarket(std::string_view text, char separator) {
  auto fail = [](const std::string& why) { return ReadResult{{}, "Matrix Market: " + why}; };
  // One line at a time, with no list of them: a file may hold a hundred million.
  std::size_t line_start = 0, line_number = 0;
  // Gives views into text, so nothing is copied. After a last line with no line break, line_start
  // lies past the end and the next call returns false. The line number counts the header and
  // comments too, so that messages name the line as an editor shows it.
  auto next_line = [&](std::string_view& line) {
    if (line_start >= text.size()) return false;
    std::size_t end = text.find('\n', line_start);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(line_start, end - line_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line_start = end + 1;
    ++line_number;
    return true;
  };
  std::string_view first;
  next_line(first);
  std::string header(first);
  // The header words are compared in lower case, so "Real" and "REAL" are both accepted.
  std::transform(header.begin(), header.end(), header.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::istringstream words(header);
  std::string banner, object, layout, field, symmetry;
  words >> banner >> object >> layout >> field >> symmetry;
  if (object != "matrix" || (layout != "array" && layout != "coordinate"))
    return fail(Say(said::kMarketKindExpected));
  if (field != "real" && field != "integer") return fail(Say(said::kMarketFieldExpected));
  if (symmetry != "general" && symmetry != "symmetric")
    return fail(Say(said::kMarketSymmetryExpected));
  const bool dense = layout == "array", symmetric = symmetry == "symmetric";

  // The rest as whitespace-separated words, with the line each lies on.
  std::vector<std::pair<std::string_view, std::size_t>> tokens;
  for (std::string_view line; next_line(line);) {
    if (!line.empty() && line.front() == '%') continue;
    std::size_t at = 0;
    while (at < line.size()) {
      while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
      const std::size_t start = at;
      while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
      if (at > start) tokens.emplace_back(line.substr(start, at - start), line_number);
    }
    // A coordinate file has at most three words for each cell, plus three sizes. Testing after
    // each line keeps the list from growing with the rest of an oversized file.
    if (tokens.size() > 3 * static_cast<std::size_t>(kMaxGridSize) * kMaxGridSize + 3)
      return fail(Say(said::kTooManyValues));
  }
  std::size_t next = 0;
  auto integer = [&](long& out) {
    if (next >= tokens.size()) return false;
    const std::string_view word = tokens[next++].first;
    // from_chars stops quietly at the first character that is not a digit, so the length is
    // compared as well: "3x" reads as 3, one character against two, and is refused. So is "007".
    return std::from_chars(word.data(), word.data() + word.size(), out).ec == std::errc() &&
           std::to_string(out).size() == word.size();
  };
  long rows = 0, cols = 0, entries = 0;
  if (!integer(rows) || !integer(cols) || (!dense && !integer(entries)) || rows < 1 || cols < 1 ||
      entries < 0)
    return fail(Say(said::kBadSizeLine));
  if (rows > kMaxGridSize) return {{}, RowsTooMany()};
  if (cols > kMaxGridSize) return {{}, ColumnsTooMany()};
  if (symmetric && rows != cols) return fail(Say(said::kSymmetricNotSquare));
  ReadResult result;
  Matrix& m = result.matrix;
  m.read_as = "Matrix Market";
  m.rows = static_cast<int>(rows);
  m.cols = static_cast<int>(cols);
  // A coordinate file leaves out its zeros, so its cells start as "0"; a dense one fills each cell
  // below.
  m.cells.assign(static_cast<std::size_t>(rows) * cols, dense ? std::string() : std::string("0"));
  auto put = [&](long r, long c, std::string_view value) {
    // For a symmetric matrix the value also goes to the mirrored place; on the diagonal both
    // writes hit the same cell.
    m.cells[static_cast<std::size_t>(r) * cols + c] = InSeparator(value, separator);
    if (symmetric) m.cells[static_cast<std::size_t>(c) * cols + r] = InSeparator(value, separator);
  };
  // The count a coordinate file gives is checked against what the file holds before it is
  // multiplied: a count of 6148914691236517207 entries would otherwise wrap to 5 numbers.
  const std::size_t found = tokens.size() - next;
  if (!dense && static_cast<unsigned long>(entries) > found / 3)
    return fail(Say(said::kFewerValues, {entries, found / 3}));
  // A symmetric 3 × 3 array holds 3 * 4 / 2 = 6 values: 3, 2 and 1 from its columns.
  const std::size_t expected =
      dense ? static_cast<std::size_t>(symmetric ? rows * (rows + 1) / 2 : rows * cols)
            : static_cast<std::size_t>(entries) * 3;
  // The loops below take tokens without looking for the end, and this exact match is what keeps
  // them inside the list.
  if (found != expected) return fail(Say(said::kNumbersAfterSizes, {expected, found}));
  if (dense) {  // column by column; of a symmetric one, the lower triangle
    for (long c = 0; c < cols; ++c)
      for (long r = symmetric ? c : 0; r < rows; ++r) put(r, c, tokens[next++].first);
  } else {
    for (long k = 0; k < entries; ++k) {
      // Taken before integer() moves next on, so that the message names the line of this entry.
      const std::size_t line = tokens[next].second;
      long r = 0, c = 0;
      if (!integer(r) || !integer(c) || r < 1 || r > rows || c < 1 || c > cols)
        return fail(Say(said::kIndexOutside, {line}));
      // Indices in the file start at 1, those of the cells at 0.
      put(r - 1, c - 1, tokens[next++].first);
    }
  }
  return result;
}

// Quotes only a cell that holds the separator or a quote, in the form QuotedCells undoes: a"b is
// written as "a""b". A decimal comma needs no quotes, because cells are separated by ";".
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(";\"") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

// Only a minus in front is allowed: "-3/7" passes, while "3/-7", "1 / 2", "/7" and "1/2/3" do not.
bool IsFraction(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return false;
  return std::all_of(
             text.begin(), text.end(),
             [](char c) { return c == '/' || std::isdigit(static_cast<unsigned char>(c)); }) &&
         text.find('/', slash + 1) == std::string_view::npos;
}

// A cell in LaTeX's math mode: fractions as \frac, a decimal comma braced so that it takes no
// space after it, the characters LaTeX reserves escaped.
std::string LatexCell(std::string_view text) {
  std::string out;
  if (IsFraction(text)) {
    // The minus is written before \frac, so that it stands in front of the whole fraction and not
    // in the numerator. IsFraction has already ruled out an empty text.
    if (text.front() == '-') {
      out = "-";
      text.remove_prefix(1);
    }
    const std::size_t slash = text.find('/');
    return out + "\\frac{" + std::string(text.substr(0, slash)) + "}{" +
           std::string(text.substr(slash + 1)) + "}";
  }
  return LatexEscaped(text, LatexMode::kMath);
}

Format FormatOfName(std::string_view file_name) {
  // The last dot counts and case does not: "data.old.MTX" is Matrix Market. A name with no dot has
  // an empty extension and is CSV.
  const std::size_t dot = file_name.rfind('.');
  std::string extension(dot == std::string_view::npos ? "" : file_name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "tsv") return Format::kTsv;
  if (extension == "mtx") return Format::kMatrixMarket;
  if (extension == "tex") return Format::kLatex;
  return Format::kCsv;
}

ReadResult ReadMatrix(std::string_view bytes, char separator) {
  if (bytes.size() > kMaxFileBytes) return {{}, Say(said::kFileTooLarge)};
  // Removed before the banner test, which looks at the very first bytes and would miss a marked
  // Matrix Market file.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // a byte order mark
  if (!ValidUtf8(bytes)) return {{}, Say(said::kFileNotText)};
  if (bytes.substr(0, 14) == "%%MatrixMarket" || bytes.substr(0, 14) == "%%matrixmarket")
    return ReadMatrixMarket(bytes, separator);
  return ReadDelimited(bytes, separator);
}

WriteResult WriteMatrix(const Matrix& matrix, Format format, char separator) {
  WriteResult result;
  std::string& out = result.bytes;
  switch (format) {
    case Format::kCsv:
    case Format::kTsv: {
      const bool csv = format == Format::kCsv;
      for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
          if (c > 0) out += csv ? ';' : '\t';
          out += csv ? CsvCell(matrix.At(r, c)) : matrix.At(r, c);
        }
        out += csv ? "\r\n" : "\n";
      }
      break;
    }
    case Format::kMatrixMarket: {
      out = "%%MatrixMarket matrix array real general\n% ЛИНЕАРИУМ\n" +
            std::to_string(matrix.rows) + " " + std::to_string(matrix.cols) + "\n";
      // The array layout lists values column by column, so the loops are the other way round from
      // the formats above; ReadMatrixMarket reads in the same order.
      for (int c = 0; c < matrix.cols; ++c)
        for (int r = 0; r < matrix.rows; ++r) {
          std::string text(Trimmed(matrix.At(r, c)));
          Extended unused;
          // The return builds a new result, so the part already written to out is dropped. An
          // empty cell is no error and is written as 0.
          if (!text.empty() && !TryStrToFloat(text, separator, unused))
            return {{}, Say(said::kNotANumberAt, {r + 1, c + 1, text})};
          // With "," given, "1,5" becomes "1.5".
          std::replace(text.begin(), text.end(), separator, '.');
          out += text.empty() ? "0" : text;
          out += '\n';
        }
      break;
    }
    case Format::kLatex: {
      out = "\\begin{bmatrix}\n";
      for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.cols; ++c) {
          if (c > 0) out += " & ";
          out += LatexCell(matrix.At(r, c));
        }
        // The row break goes between rows only, so the last row ends with a plain line break.
        out += r + 1 < matrix.rows ? " \\\\\n" : "\n";
      }
      out += "\\end{bmatrix}\n";
      break;
    }
  }
  return result;
}

std::string LatexEscaped(std::string_view text, LatexMode mode) {
  const bool math = mode == LatexMode::kMath;
  std::string out;
  // Going byte by byte leaves UTF-8 intact: the bytes of a longer sequence are 0x80 or above and
  // match none of the ASCII cases.
  for (const char c : text) {
    switch (c) {
      case ',':
        out += math ? "{,}" : ",";
        break;
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
      case '{':
      case '}':
        out += '\\';
        out += c;
        break;
      // The braces end the command's name. Without them "a\b" would give "\backslashb", which
      // LaTeX reads as one unknown command.
      case '\\':
        out += math ? "\\backslash{}" : "\\textbackslash{}";
        break;
      case '^':
        out += math ? "\\hat{}" : "\\textasciicircum{}";
        break;
      case '~':
        out += math ? "\\sim{}" : "\\textasciitilde{}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace linearium::files
