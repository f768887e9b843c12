#include <cctype>
#include <string>
#include <string_view>

#include "commands/clipboard.h"

namespace linearium {
namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view word) {
  return text.substr(at, word.size()) == word;
}

// The text of a braced group starting at text[at] == '{', and at moved past it; the rest of the
// text when the group is not closed.
std::string_view Group(std::string_view text, std::size_t& at) {
  int depth = 0;
  const std::size_t start = at + 1;
  for (; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && --depth == 0) return text.substr(start, at++ - start);
  }
  return text.substr(start);
}

// One cell's LaTeX as a typed number: \frac{a}{b} as "a/b", "{,}" as ",", the minus sign as
// "-", spacing commands and braces dropped.
std::string CellOfLatex(std::string_view cell) {
  std::string out;
  for (std::size_t at = 0; at < cell.size();) {
    if (cell[at] == '\\') {
      for (const std::string_view frac : {"\\frac", "\\dfrac", "\\tfrac"}) {
        std::size_t after = at + frac.size();
        while (after < cell.size() && cell[after] == ' ') ++after;
        if (!StartsWith(cell, at, frac) || after >= cell.size() || cell[after] != '{') continue;
        const std::string numerator = CellOfLatex(Group(cell, after));
        while (after < cell.size() && cell[after] == ' ') ++after;
        const std::string denominator =
            after < cell.size() && cell[after] == '{' ? CellOfLatex(Group(cell, after)) : "";
        out += numerator + "/" + denominator;
        at = after;
        break;
      }
      if (at < cell.size() && cell[at] == '\\') {
        // Any other command (\, \; \! \quad): dropped with its letters; \left and \right
        // with the bracket they size.
        const std::size_t name = ++at;
        if (at < cell.size() && !std::isalpha(static_cast<unsigned char>(cell[at]))) {
          ++at;
        } else {
          while (at < cell.size() && std::isalpha(static_cast<unsigned char>(cell[at]))) ++at;
          const std::string_view word = cell.substr(name, at - name);
          if ((word == "left" || word == "right") && at < cell.size())
            at += cell[at] == '\\' ? 2 : 1;
        }
      }
      continue;
    }
    if (StartsWith(cell, at, "\xE2\x88\x92")) {  // U+2212, the minus sign
      out += '-';
      at += 3;
      continue;
    }
    const char c = cell[at++];
    if (c != '{' && c != '}' && c != '$' && c != ' ' && c != '\t' && c != '\n' && c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

bool LooksLikeLatex(std::string_view text) {
  return text.find('&') != std::string_view::npos || text.find("\\\\") != std::string_view::npos ||
         text.find("\\begin{") != std::string_view::npos;
}

std::string TextOfLatex(std::string_view text) {
  // \begin{...} and \end{...} (an array's column layout too) are dropped wherever they stand.
  std::string body;
  for (std::size_t at = 0; at < text.size();) {
    const bool begin = StartsWith(text, at, "\\begin{"), end = StartsWith(text, at, "\\end{");
    if (begin || end) {
      at += begin ? 6 : 4;
      const std::string_view name = Group(text, at);
      if (begin && name == "array" && at < text.size() && text[at] == '{') Group(text, at);
      continue;
    }
    body += text[at++];
  }
  std::string out;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find("\\\\", start);
    if (end == std::string::npos) end = body.size();
    const std::string_view row = std::string_view(body).substr(start, end - start);
    std::string line;
    bool any = false;
    std::size_t cell_start = 0;
    while (cell_start <= row.size()) {
      std::size_t cell_end = row.find('&', cell_start);
      if (cell_end == std::string_view::npos) cell_end = row.size();
      const std::string cell = CellOfLatex(row.substr(cell_start, cell_end - cell_start));
      if (cell_start > 0) line += '\t';
      line += cell;
      any = any || !cell.empty();
      cell_start = cell_end + 1;
    }
    if (any) out += line + "\n";  // a row of nothing (after the last \\) is no row
    start = end + 2;
  }
  return out;
}

}  // namespace linearium
