#pragma once

#include <memory>
#include <vector>

namespace linearium {

class ExactSource;  // the exact values of a command's results (exact/exact_source.h)

// Rows begin..end-1 of a column whose exact values are those of a command's results rather
// than their texts' own: the value of row r is source->Value(column, r).
struct ExactSpan {
  int begin = 0;
  int end = 0;
  std::shared_ptr<const ExactSource> source;
  int column = 0;
  bool operator==(const ExactSpan&) const = default;
};
using ExactSpans = std::vector<ExactSpan>;  // sorted by row, disjoint

// The span holding row r, or nullptr.
const ExactSpan* SpanAt(const ExactSpans& spans, int r);
// Row r leaves the span that holds it, if any: the span shrinks, splits in two or goes.
void DropSpanRow(ExactSpans& spans, int r);
// The spans of rows begin..end-1 among spans, cut to that range.
ExactSpans SpansWithin(const ExactSpans& spans, int begin, int end);

}  // namespace linearium
