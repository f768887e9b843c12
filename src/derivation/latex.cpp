#include "derivation/latex.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "exact/exact.h"
#include "files/matrix_file.h"
#include "workspace/said.h"

namespace linearium::derivation {
namespace {

// A character of a UTF-8 text, with the bytes it takes.
struct Char {
  char32_t code;
  std::string_view bytes;
};

std::vector<Char> Chars(std::string_view text) {
  std::vector<Char> out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view bytes = text.substr(at, length);
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < bytes.size(); ++i)
      code = (code << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    out.push_back({code, bytes});
    at += bytes.size();
  }
  return out;
}

// Letters of Russian words, and the marks that go with them.
bool Wordy(char32_t c) {
  return (c >= 0x0400 && c <= 0x04FF) || c == U'«' || c == U'»' || c == U'—';
}
bool Punctuation(char32_t c) {
  return c == ' ' || c == ',' || c == '.' || c == ':' || c == ';' || c == '!' || c == '?';
}
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }
// The digit a superscript digit stands for, or -1.
int SuperscriptDigit(char32_t c) {
  switch (c) {
    case U'⁰':
      return 0;
    case U'¹':
      return 1;
    case U'²':
      return 2;
    case U'³':
      return 3;
    default:
      return c >= U'⁴' && c <= U'⁹' ? static_cast<int>(c - U'⁴') + 4 : -1;
  }
}
bool Latin(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The math of chars [from, to).
std::string Math(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
  std::string out;
  auto next_is_word = [&](std::size_t i) {
    while (i < to && chars[i].code == ' ') ++i;
    return i == to;  // the math ends here: what follows is a word
  };
  for (std::size_t i = from; i < to; ++i) {
    const char32_t c = chars[i].code;
    if (Latin(c)) {
      std::size_t end = i;
      while (end < to && Latin(chars[end].code)) ++end;
      std::string word;
      for (std::size_t k = i; k < end; ++k) word += static_cast<char>(chars[k].code);
      std::size_t digits = end;
      while (digits < to && Digit(chars[digits].code)) ++digits;
      if (word == "det") {
        out += "\\det ";
      } else if (word.size() == 1) {
        out += word;
      } else {
        out += "\\mathrm{" + word + "}";
      }
      if (digits > end) {
        out += "_{";
        for (std::size_t k = end; k < digits; ++k) out += static_cast<char>(chars[k].code);
        out += "}";
      }
      i = digits - 1;
      continue;
    }
    if (c == '^') {
      // "^(2+3)" and "^1": the exponent braced.
      std::size_t end = i + 1;
      if (end < to && chars[end].code == '(') {
        int depth = 0;
        for (; end < to; ++end) {
          depth += chars[end].code == '(' ? 1 : chars[end].code == ')' ? -1 : 0;
          if (depth == 0) break;
        }
        end = std::min(end + 1, to);
      } else {
        while (end < to && (Digit(chars[end].code) || chars[end].code == U'−')) ++end;
      }
      out += "^{" + Math(chars, i + 1, end) + "}";
      i = end - 1;
      continue;
    }
    if (c == ',' && i > from && i + 1 < to && Digit(chars[i - 1].code) &&
        Digit(chars[i + 1].code)) {
      out += "{,}";  // a decimal comma
      continue;
    }
    if (c == ',') {
      out += ",";
      continue;
    }
    if (c == ' ') {
      // Math sets its own spaces around operators; a space stays after a punctuation mark,
      // between two names or numbers ("x1 x3") and before words.
      const char32_t before = i > from ? chars[i - 1].code : U' ';
      const char32_t after = i + 1 < to ? chars[i + 1].code : U' ';
      const bool mark = before == ',' || before == ':' || before == ';';
      const bool between = (Latin(before) || Digit(before) || before == ')') &&
                           (Latin(after) || Digit(after) || after == '(');
      const bool after_operator = out.size() >= 5 && out.compare(out.size() - 5, 5, "\\det ") == 0;
      if (mark || (between && !after_operator) || next_is_word(i)) out += "\\ ";
      continue;
    }
    switch (c) {
      case U'−':
        out += "-";
        break;
      case U'·':
        out += " \\cdot ";
        break;
      case U'←':
        out += " \\leftarrow ";
        break;
      case U'↔':
        out += " \\leftrightarrow ";
        break;
      case U'⁰':
      case U'¹':
      case U'²':
      case U'³':
      case U'⁴':
      case U'⁵':
      case U'⁶':
      case U'⁷':
      case U'⁸':
      case U'⁹': {
        // "λ³", "λ¹²": a power in superscript digits.
        std::string digits;
        for (; i < to && SuperscriptDigit(chars[i].code) >= 0; ++i)
          digits += static_cast<char>('0' + SuperscriptDigit(chars[i].code));
        --i;
        out += "^{" + digits + "}";
        break;
      }
      case U'⁻':
        out += "^{-1}";
        if (i + 1 < to && chars[i + 1].code == U'¹') ++i;
        break;
      case U'λ':
        out += "\\lambda ";
        break;
      case U'…':
        out += "\\ldots ";
        break;
      case U'×':
        out += "\\times ";
        break;
      case U'±':
        out += "\\pm ";
        break;
      case U'√': {
        // "√5", "√13/4": the root of the number that follows.
        std::size_t end = i + 1;
        while (end < to && (Digit(chars[end].code) || chars[end].code == '/')) ++end;
        out += "\\sqrt{" + Math(chars, i + 1, end) + "}";
        i = end - 1;
        break;
      }
      case '|':
        out += "\\mid ";
        break;
      case ':':
        out += "{:}";
        break;
      default:
        if (c < 0x80) {
          out += files::LatexEscaped(chars[i].bytes, files::LatexMode::kMath);
        } else {
          // A character pdflatex has no glyph for without a package of its own (a text the
          // user typed, quoted in a message): a question mark, so that the document compiles.
          out += "?";
        }
    }
  }
  return out;
}

// One matrix's array: rows [row_from, row_to), columns [col_from, col_to), the bar where it
// falls within them, the struck-out row and column set small, every cell in small type when
// small is set.
std::string Array(const Step& step, int row_from, int row_to, int col_from, int col_to,
                  bool small) {
  std::string columns;
  for (int c = col_from; c < col_to; ++c) {
    if (c == step.bar && c > col_from) columns += '|';
    columns += 'r';
  }
  std::string out = "\\left(\\begin{array}{" + columns + "}\n";
  for (int r = row_from; r < row_to; ++r) {
    for (int c = col_from; c < col_to; ++c) {
      if (c > col_from) out += " & ";
      const bool struck = r == step.struck_row || c == step.struck_col;
      if (small || struck) out += struck ? "\\scriptscriptstyle " : "\\scriptstyle ";
      out += files::LatexCell(ExactText(step.matrix[r][c]));
    }
    out += r + 1 < row_to ? " \\\\\n" : "\n";
  }
  return out + "\\end{array}\\right)";
}

// The widths LaTeX sets, in points, at 10 points: a digit of a matrix's cell in text style
// (cmr10), script style (cmr7) and scriptscript style (cmr5), a fraction's parts a size
// smaller than its cell; the space between two columns; a line of the page, with a little
// room left.
constexpr double kDigit = 5.0, kSmallDigit = 4.1, kSmallerDigit = 3.4;
constexpr double kFractionSpace = 2.4;
constexpr double kColumnSpace = 10.0;
constexpr double kLine = 330.0;
// A display higher than this many rows of a matrix would not fit on a page.
constexpr int kMostRows = 24;

// The width of a cell: a fraction is as wide as its longer part, set a size smaller.
double Width(const mpq_class& x, bool small) {
  const std::string text = ExactText(x);
  const std::size_t slash = text.find('/');
  const double sign = text[0] == '-' ? 1 : 0;
  if (slash == std::string::npos)
    return static_cast<double>(text.size()) * (small ? kSmallDigit : kDigit) + kColumnSpace;
  const auto part = static_cast<double>(
      std::max(slash - static_cast<std::size_t>(sign), text.size() - slash - 1));
  return sign * (small ? kSmallDigit : kDigit) + part * (small ? kSmallerDigit : kSmallDigit) +
         kFractionSpace + kColumnSpace;
}

// The width of a label, roughly: an operation's over its arrow in script style.
double Width(std::string_view text, bool over_arrow) {
  return static_cast<double>(Chars(text).size()) * (over_arrow ? kSmallDigit : kDigit) + 10;
}

std::string Display(const std::string& math) { return "\\[\n" + math + "\n\\]\n"; }

// A step with a matrix: its label before it, the matrix set as wide as the line allows: in
// small type when that fits, split into blocks of columns (and of rows) when not, each block
// named in a line before it.
std::string MatrixDisplays(const Step& step, const std::string& label, double label_width) {
  const int rows = static_cast<int>(step.matrix.size());
  const int cols = static_cast<int>(step.matrix[0].size());
  auto widths = [&](bool small) {
    std::vector<double> out(cols, 0);
    for (const auto& row : step.matrix)
      for (int c = 0; c < cols; ++c) out[c] = std::max(out[c], Width(row[c], small));
    return out;
  };
  auto total = [&](const std::vector<double>& w) {
    double sum = label_width + 20;  // the parentheses
    for (const double x : w) sum += x;
    return sum;
  };
  const bool small = total(widths(false)) > kLine;
  const std::vector<double> w = widths(small);
  std::vector<std::pair<int, int>> blocks;
  double width = label_width + 20;
  int start = 0;
  for (int c = 0; c < cols; ++c) {
    if (c > start && width + w[c] > kLine) {
      blocks.push_back({start, c});
      start = c;
      width = 20;
    }
    width += w[c];
  }
  blocks.push_back({start, cols});
  std::string out;
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (int r = 0; r < rows; r += kMostRows) {
      const int r_to = std::min(rows, r + kMostRows);
      if (blocks.size() > 1 || rows > kMostRows)
        out += "\\noindent " +
               Say(said::kLatexColumnsRows, {blocks[b].first + 1, blocks[b].second, r + 1, r_to}) +
               ":\n";
      out += Display((b == 0 && r == 0 ? label : std::string()) +
                     Array(step, r, r_to, blocks[b].first, blocks[b].second, small));
    }
  return out;
}

}  // namespace

// Which characters are words rather than math: Russian letters, and the letters of an English
// word (two or more Latin letters with no digits after them, "det" excepted), where names of
// math are single letters with their digits ("A", "x3", "R2", "M12").
std::vector<bool> WordMask(const std::vector<Char>& chars) {
  std::vector<bool> word(chars.size());
  for (std::size_t i = 0; i < chars.size();) {
    if (!Latin(chars[i].code)) {
      word[i] = Wordy(chars[i].code);
      ++i;
      continue;
    }
    std::size_t end = i;
    std::string letters;
    while (end < chars.size() && Latin(chars[end].code))
      letters += static_cast<char>(chars[end++].code);
    const bool english =
        letters.size() >= 2 && letters != "det" && (end == chars.size() || !Digit(chars[end].code));
    for (; i < end; ++i) word[i] = english;
  }
  // The article "a" before a word ("a particular solution") is a word too.
  for (std::size_t i = chars.size(); i-- > 0;) {
    if (chars[i].code != 'a' || (i > 0 && Latin(chars[i - 1].code))) continue;
    std::size_t next = i + 1;
    if (next >= chars.size() || chars[next].code != ' ') continue;
    while (next < chars.size() && chars[next].code == ' ') ++next;
    if (next < chars.size() && word[next]) word[i] = true;
  }
  return word;
}

std::string LatexLine(std::string_view text, bool paragraph) {
  const std::vector<Char> chars = Chars(text);
  const std::vector<bool> word = WordMask(chars);
  std::string out;
  std::size_t i = 0;
  while (i < chars.size()) {
    if (word[i]) {
      // A run of words: up to the next character of math.
      std::size_t end = i;
      // A hyphen stays with the words only within one ("какой-то"), a minus never.
      while (end < chars.size() &&
             (word[end] || Punctuation(chars[end].code) ||
              (chars[end].code == '-' && end + 1 < chars.size() && word[end + 1])))
        ++end;
      std::string words;
      for (std::size_t k = i; k < end; ++k) words += chars[k].bytes;
      words = files::LatexEscaped(words, files::LatexMode::kText);
      out += paragraph ? words : "\\text{" + words + "}";
      i = end;
      continue;
    }
    std::size_t end = i;
    while (end < chars.size() && !word[end]) ++end;
    if (!paragraph) {
      out += Math(chars, i, end);
    } else {
      // In a paragraph the math goes between dollars, its spaces at either end outside them.
      std::size_t from = i, to = end;
      while (from < to && chars[from].code == ' ') ++from;
      while (to > from && chars[to - 1].code == ' ') --to;
      if (from > i) out += ' ';
      // A punctuation mark before a space ends a piece of math: "$(1, 2)$: $-0{,}5$".
      std::size_t piece = from;
      int depth = 0;  // within parentheses: "(1, 2)" stays one piece
      for (std::size_t k = from; k < to; ++k) {
        const char32_t c = chars[k].code;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth <= 0 && (c == ',' || c == ':' || c == ';') &&
            (k + 1 == to || chars[k + 1].code == ' ')) {
          if (k > piece) out += "$" + Math(chars, piece, k) + "$";
          out += static_cast<char>(c);
          if (k + 1 < to) out += ' ';
          piece = k + 2;
        }
      }
      if (to > piece) out += "$" + Math(chars, piece, to) + "$";
      if (end > to) out += ' ';
    }
    i = end;
  }
  return out;
}

std::string LatexFragment(const Derivation& d, const std::string& written) {
  std::string out;
  if (!d.title.empty())
    out += "\\noindent\\textbf{" + files::LatexEscaped(d.title, files::LatexMode::kText) + "}\n";
  for (const Step& step : d.steps) {
    const bool operation = step.kind == Step::Kind::kOperation;
    if (step.matrix.empty()) {
      // A line of text, broken where the page needs; an operation without its matrix set
      // as math.
      if (operation) {
        out += Display(LatexLine(step.text));
      } else if (!step.text.empty()) {
        out += "\\noindent " + LatexLine(step.text, true) + "\n\n";
      }
      continue;
    }
    std::string label = step.text.empty() ? std::string() : LatexLine(step.text);
    if (operation) label = "\\xrightarrow{" + label + "}";
    out += MatrixDisplays(step, label.empty() ? label : label + "\n",
                          step.text.empty() ? 0 : Width(step.text, operation));
  }
  if (!written.empty()) out += "\\noindent " + LatexLine(written, true) + "\n";
  return out;
}

std::string LatexDocument(const Derivation& d, const std::string& written,
                          const std::string& date) {
  const std::string title = files::LatexEscaped(
      d.title.empty() ? Say(said::kDerivationHeading) : Say(said::kDerivationHeadingOf, {d.title}),
      files::LatexMode::kText);
  return "% " + Say(said::kLatexWrittenBy) + "\n% " + Say(said::kLatexBuildsWith) +
         "\n"
         "\\documentclass[a4paper]{article}\n"
         "\\usepackage{amsmath}\n"
         "\\ifdefined\\XeTeXrevision\\def\\linunicode{}\\fi\n"
         "\\ifdefined\\directlua\\def\\linunicode{}\\fi\n"
         "\\ifdefined\\linunicode\n"
         "  \\usepackage{fontspec}\n"
         "  \\IfFontExistsTF{CMU Serif}{\\setmainfont{CMU Serif}}{\\setmainfont{DejaVu Serif}}\n"
         "\\else\n"
         "  \\usepackage{cmap}\n"
         "  \\usepackage[T2A]{fontenc}\n"
         "  \\usepackage[utf8]{inputenc}\n"
         "\\fi\n"
         // Hyphenated as its words are: in English, Russian kept for a Cyrillic text read.
         "\\usepackage[" +
         (CurrentLanguage() == Language::kEnglish ? "russian,english" : "russian") +
         "]{babel}\n"
         "\\allowdisplaybreaks\n"
         "\\sloppy\n"
         "\\title{" +
         title + "}\n\\author{}\n\\date{" + files::LatexEscaped(date, files::LatexMode::kText) +
         "}\n"
         "\\begin{document}\n"
         "\\maketitle\n" +
         LatexFragment(d, written) + "\\end{document}\n";
}

}  // namespace linearium::derivation
