#pragma once

#include <QString>
#include <string>

#include "derivation/derivation.h"

// "Ход решения" as the window shows it, as HTML: the title, each line a paragraph, each matrix
// as lines of monospace text with its columns aligned (a screen reader reads it row by row,
// cell by cell), an augmented matrix's bar "│", a minor's struck-out row and column grey and
// struck through.
enum class HtmlUse {
  kScreen,  // long numbers cut to their ends, so that no line is laid out wider than a screen
  kFile,    // every digit, long lines wrapped: for a file, a PDF or paper
};
QString DerivationHtml(const linearium::derivation::Derivation& d, const std::string& written,
                       HtmlUse use);
