#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workspace/exact_spans.h"

namespace linearium {

// One column of a grid's texts. Its texts lie end to end in one block, found through 8 bytes
// per cell; no cell has a heap block of its own, save texts too long to be worth moving around.
struct CellColumn {
  // Where a cell's text lies in the block: length bytes used of room bytes kept for it, so
  // that a text rewritten a little longer (a sign, a digit) still fits in place. A length of
  // kLong marks a text kept on its own.
  struct Slot {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
    std::uint16_t room = 0;
  };
  static constexpr std::uint16_t kLong = UINT16_MAX;

  std::vector<Slot> places;  // one per stored row
  std::vector<char> block;   // the texts' rooms end to end, with holes left by rewrites
  std::size_t holes = 0;     // bytes of the block that are no cell's room
  int texts = 0;             // cells holding a text
  std::map<int, std::string> long_texts;  // by row
  ExactSpans exact;

  // "" for a row holding no text.
  std::string_view Text(int r) const;
  // The span holding row r, or nullptr.
  const ExactSpan* SpanAt(int r) const { return linearium::SpanAt(exact, r); }
  std::size_t Bytes() const;

  // Row r (a stored row) holds text from now on: in place when it fits the room of the text
  // it replaces, otherwise at the block's end, the block growing or gathering up its holes.
  void Write(int r, std::string_view text);
  // Row r (a stored row holding a text) holds none; the last text gone, the column gives its
  // memory back (Release).
  void Clear(int r);
  void Release();
  void Compact();
  // Row r leaves the span that holds it, if any.
  void DropExact(int r) { DropSpanRow(exact, r); }
};

// A column as it was at one moment, taken out of its grid whole or copied: shared by those who
// keep it (the undo history, the exact values) and never changed again.
using ColumnSnapshot = std::shared_ptr<const CellColumn>;

// Every snapshot is made here, as a mutable column handed out as const: its last holder may
// then move it back into a grid (PutColumn) rather than copy it, which moving from an object
// made const would not allow.
inline ColumnSnapshot MakeSnapshot(CellColumn column) {
  return std::make_shared<CellColumn>(std::move(column));
}

}  // namespace linearium
