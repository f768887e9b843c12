#pragma once

#include <string>
#include <string_view>

#include "derivation/derivation.h"

// A derivation as LaTeX a student hands in: every step a display of its own (so that a long
// derivation breaks across pages), each row operation an arrow over to the matrix it gives,
// matrices as arrays with an augmented matrix's bar, wide ones set smaller or split by columns.
namespace linearium::derivation {

// The fragment, for any document that loads amsmath and sets up Russian (pdflatex:
// \usepackage[T2A]{fontenc} and babel's russian; xelatex and lualatex: a Cyrillic font), and
// nothing else. written: the line on the cell chosen, last (none when empty).
std::string LatexFragment(const Derivation& d, const std::string& written = {});

// A whole document around the fragment that pdflatex (with Debian's texlive-latex-base,
// texlive-latex-recommended and texlive-lang-cyrillic), xelatex and lualatex compile: its
// preamble sets up the fonts by the engine, its title names the command, with the date given
// ("18.12.2026").
std::string LatexDocument(const Derivation& d, const std::string& written, const std::string& date);

// A line of a derivation in math mode: names with subscripts ("R2" as R_{2}), the operators
// as LaTeX's (ASCII minus, \cdot, \leftarrow, \leftrightarrow), the Russian words in \text{};
// for a paragraph, the words as text and the math between dollars.
std::string LatexLine(std::string_view text, bool paragraph = false);

}  // namespace linearium::derivation
