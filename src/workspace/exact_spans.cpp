/*
 * Finds, removes and clips rows in half-open spans; SpanAt's binary search needs them sorted and
 * disjoint, and the edits here keep them so.
 */
#include "workspace/exact_spans.h"

#include <algorithm>
#include <utility>

namespace linearium {

const ExactSpan* SpanAt(const ExactSpans& exact, int r) {
  // The last span that begins at or before r.
  auto after = std::upper_bound(exact.begin(), exact.end(), r,
                                [](int row, const ExactSpan& span) { return row < span.begin; });
  if (after == exact.begin()) return nullptr;
  const ExactSpan& span = *(after - 1);
  return r < span.end ? &span : nullptr;
}

void DropSpanRow(ExactSpans& exact, int r) {
  const ExactSpan* found = SpanAt(exact, r);
  if (found == nullptr) return;
  const auto at = exact.begin() + (found - exact.data());
  if (at->end - at->begin == 1) {
    exact.erase(at);
  } else if (at->begin == r) {
    ++at->begin;
  } else if (at->end == r + 1) {
    --at->end;
  } else {
    // Dropping row 4 from 2..6 (end exclusive) leaves 2..4 and 5..6. The end is cut before the
    // insert, which may reallocate and invalidate at.
    ExactSpan rest = *at;
    rest.begin = r + 1;
    at->end = r;
    exact.insert(at + 1, std::move(rest));
  }
}

ExactSpans SpansWithin(const ExactSpans& spans, int begin, int end) {
  ExactSpans within;
  for (const ExactSpan& span : spans) {
    if (span.end <= begin || span.begin >= end) continue;
    // The copy keeps source and column: rows are not renumbered, so Value(column, r) still fits
    // the cut span.
    within.push_back(span);
    within.back().begin = std::max(span.begin, begin);
    within.back().end = std::min(span.end, end);
  }
  return within;
}

}  // namespace linearium
