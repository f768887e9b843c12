#include "exact/exact_source.h"

#include <atomic>

namespace linearium {
namespace {

std::atomic<std::size_t> live_bytes{0};

}  // namespace

ExactSource::ExactSource(std::size_t bytes) : bytes_(bytes) { live_bytes += bytes; }
ExactSource::~ExactSource() { live_bytes -= bytes_; }
std::size_t ExactSource::LiveBytes() { return live_bytes.load(); }

Exact ColumnExact(const CellColumn& column, int row) {
  if (const ExactSpan* span = column.SpanAt(row)) return span->source->Value(span->column, row);
  return ExactOfText(column.Text(row));
}

Exact CellExact(const CellGrid& grid, int c, int r) {
  const CellColumn* column = grid.StoredColumnAt(c);
  return column != nullptr ? ColumnExact(*column, r) : Exact::Unknown();
}

bool HasResultExact(const CellGrid& grid, int c, int r) {
  const CellColumn* column = grid.StoredColumnAt(c);
  return column != nullptr && column->SpanAt(r) != nullptr;
}

void LinkResults(CellGrid& grid, const std::shared_ptr<const ExactSource>& source, int cols,
                 int rows, int stop_col, int stop_row) {
  for (int c = 0; c < cols && c <= stop_col; ++c) {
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
  return std::make_shared<const CellColumn>(column != nullptr ? *column : CellColumn{});
}

std::size_t SnapshotBytes(const std::vector<ColumnSnapshot>& columns) {
  std::size_t bytes = 0;
  for (const ColumnSnapshot& column : columns) bytes += column->Bytes();
  return bytes;
}

}  // namespace linearium
