/*
 * Finds a cell's exact value through the source its span names, or from its own text when it has
 * no span. Sources add the bytes they keep to one shared counter and take them off when destroyed.
 * The copying helpers supply the columns a source keeps, LinkResults ties a source to result
 * cells, and the comparisons tell whether two sets of columns agree in text and exact value.
 */
#include "exact/exact_source.h"

#include <algorithm>
#include <atomic>

#include "workspace/convert.h"

namespace linearium {
namespace {

std::atomic<std::size_t> live_bytes{0};

}  // namespace

// The separator is captured here, so changing it later does not alter how the kept texts are read.
ExactSource::ExactSource(std::size_t bytes) : bytes_(bytes), separator_(DecimalSeparator()) {
  live_bytes += bytes;
}
ExactSource::~ExactSource() { live_bytes -= bytes_; }

CellOrigin ExactSource::Origin(int, int, int) const { return {}; }
std::size_t ExactSource::LiveBytes() { return live_bytes.load(); }

Exact ExactSource::Read(const CellColumn& column, int row) const {
  return ColumnExact(column, row, separator_);
}

Exact ColumnExact(const CellColumn& column, int row, char separator) {
  // A span takes precedence over the text, and the source is asked for the column recorded in the
  // span.
  if (const ExactSpan* span = column.SpanAt(row)) return span->source->Value(span->column, row);
  return ExactOfText(column.Text(row), separator);
}

Exact CellExact(const CellGrid& grid, int c, int r) {
  const CellColumn* column = grid.StoredColumnAt(c);
  return column != nullptr ? ColumnExact(*column, r, DecimalSeparator()) : Exact::Unknown();
}

bool SameSpans(const ExactSpans& a, const ExactSpans& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ExactSpan& x = a[i];
    const ExactSpan& y = b[i];
    if (x.begin != y.begin || x.end != y.end || x.column != y.column) return false;
    // Spans sharing one source object match at once; only distinct objects pay for SameAs.
    if (x.source != y.source && !x.source->SameAs(*y.source)) return false;
  }
  return true;
}

bool SameCells(const CellColumn& a, const CellColumn& b) {
  if (a.texts != b.texts) return false;
  // Runs to the longer column, so a row held by only one of them is still compared.
  const std::size_t rows = std::max(a.places.size(), b.places.size());
  for (std::size_t r = 0; r < rows; ++r)
    if (a.Text(static_cast<int>(r)) != b.Text(static_cast<int>(r))) return false;
  return SameSpans(a.exact, b.exact);
}

bool SameColumns(const std::vector<ColumnSnapshot>& a, const std::vector<ColumnSnapshot>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !SameCells(*a[i], *b[i])) return false;
  return true;
}

bool HasResultExact(const CellGrid& grid, int c, int r) {
  const CellColumn* column = grid.StoredColumnAt(c);
  return column != nullptr && column->SpanAt(r) != nullptr;
}

void LinkResults(CellGrid& grid, const std::shared_ptr<const ExactSource>& source, int cols,
                 int rows, int stop_col, int stop_row) {
  for (int c = 0; c < cols && c <= stop_col; ++c) {
    // With cols 3, rows 4 and a stop at (1, 2), column 0 links rows 0 to 3, column 1 rows 0 and 1,
    // and column 2 nothing.
    const int end = c < stop_col ? rows : stop_row;
    if (end > 0) grid.LinkExact(c, 0, end, {{0, end, source, c}});
  }
}

std::vector<ColumnSnapshot> CopyColumns(const CellGrid& grid, int cols) {
  std::vector<ColumnSnapshot> copies;
  copies.reserve(cols);
  for (int c = 0; c < cols; ++c) copies.push_back(CopyColumn(grid, c));
  return copies;
}

ColumnSnapshot CopyColumn(const CellGrid& grid, int c) {
  const CellColumn* column = grid.StoredColumnAt(c);
  // A column the grid does not store becomes an empty snapshot, so position c in the copies still
  // means column c.
  return MakeSnapshot(column != nullptr ? *column : CellColumn{});
}

std::size_t SnapshotBytes(const std::vector<ColumnSnapshot>& columns) {
  std::size_t bytes = 0;
  for (const ColumnSnapshot& column : columns) bytes += column->Bytes();
  return bytes;
}

}  // namespace linearium
