#include "ui/derivation_html.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

#include "exact/exact.h"

namespace {

using linearium::derivation::Derivation;
using linearium::derivation::Step;

// The longest number shown whole on screen, numerator and denominator each: a longer one is
// shown by its ends (a fraction of hundreds of digits took the window's thread minutes to lay
// out); the LaTeX copy and the files keep every digit.
constexpr qsizetype kLongestShown = 20;
constexpr qsizetype kEndShown = 8;

// A text with each run of characters without spaces or "/" longer than kLongestShown cut to
// its ends around "…" ("12345678…12345678/3"); cut is set when one was.
QString Shortened(const QString& text, bool& cut) {
  QString out;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '/') ++end;
    const qsizetype length = end - at;
    if (length > kLongestShown) {
      out += text.mid(at, kEndShown) + QStringLiteral("…") + text.mid(end - kEndShown, kEndShown);
      cut = true;
    } else {
      out += text.mid(at, length);
    }
    if (end < text.size()) out += text[end];
    at = end + 1;
  }
  return out;
}

// A matrix as monospace lines: each column right-aligned to its widest cell, two spaces
// between columns, " │ " before the bar's column.
QString MatrixLines(const Step& step, HtmlUse use, bool& cut) {
  const int rows = static_cast<int>(step.matrix.size());
  const int cols = static_cast<int>(step.matrix[0].size());
  std::vector<std::vector<QString>> cells(rows, std::vector<QString>(cols));
  std::vector<qsizetype> widths(cols, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      QString text = QString::fromStdString(linearium::ExactText(step.matrix[r][c]));
      if (use == HtmlUse::kScreen) text = Shortened(text, cut);
      widths[c] = std::max(widths[c], text.size());
      cells[r][c] = std::move(text);
    }
  const QString style = use == HtmlUse::kScreen ? "margin-left:12px; background-color:#f2f2f2"
                                                : "margin-left:12px; white-space:pre-wrap";
  QString out = "<pre style='" + style + "'>";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      out += c == 0 ? "" : c == step.bar ? QStringLiteral("  │  ") : QStringLiteral("  ");
      out += QString(widths[c] - cells[r][c].size(), ' ');
      const QString x = cells[r][c].toHtmlEscaped();
      out += r == step.struck_row || c == step.struck_col
                 ? "<span style='color:#999999'><s>" + x + "</s></span>"
                 : x;
    }
    if (r + 1 < rows) out += '\n';
  }
  return out + "</pre>";
}

}  // namespace

QString DerivationHtml(const Derivation& d, const std::string& written, HtmlUse use) {
  QString html;
  bool cut = false;
  auto line = [&](const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (use == HtmlUse::kScreen) shown = Shortened(shown, cut);
    html += "<p>" + shown.toHtmlEscaped() + "</p>";
  };
  if (!d.title.empty()) html = "<h3>" + QString::fromStdString(d.title).toHtmlEscaped() + "</h3>";
  for (const Step& step : d.steps) {
    if (!step.text.empty()) line(step.text);
    if (!step.matrix.empty()) html += MatrixLines(step, use, cut);
  }
  if (cut)
    html += "<p><i>" +
            QCoreApplication::translate("DerivationHtml",
                                        "Длинные числа показаны началом и концом; «Копировать как "
                                        "LaTeX» даёт их целиком.") +
            "</i></p>";
  // Last: the panel replaces this line alone when another cell of the same derivation is
  // chosen.
  if (!written.empty()) html += "<p>" + QString::fromStdString(written).toHtmlEscaped() + "</p>";
  return html;
}
