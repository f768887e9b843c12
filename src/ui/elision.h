#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

// How the window shortens a text too long to show: its first and last kEnds characters with
// "…" between, so that a number keeps its sign, its leading digits and its exponent. Cells,
// the heading row, tooltips and the error box all follow this one rule, and none of them
// converts, measures or lays out more of a text than its two ends.
namespace elision {

inline constexpr qsizetype kEnds = 80;
inline constexpr char16_t kMark = u'…';

// The text whole when it has at most 2 * kEnds + 1 characters, else its ends. Cut between
// whole characters, counted as UTF-8 code points (a cell's bytes) or as UTF-16 code units.
//   Ends(80 x "7" + "12" + 78 x "7" + "E-5") -> 80 x "7" + "…" + 77 x "7" + "E-5"
// A view that scrolls through many lines keeps longer ends.
QString Ends(std::string_view utf8, qsizetype ends = kEnds);
QString Ends(QStringView text);

}  // namespace elision
