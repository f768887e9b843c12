#include "workspace/cell_column.h"

#include <algorithm>
#include <climits>

namespace linearium {
namespace {

// Texts this long keep a block of their own: moving them when a column's block is compacted
// would cost more than the heap block saves.
constexpr std::size_t kLongText = std::size_t{1} << 15;
// The room a text is given: a quarter more than it needs.
std::uint16_t RoomFor(std::size_t length) {
  return static_cast<std::uint16_t>(length + length / 4);
}

// Up to this average length, the first text written into a column reserves room for the
// column's whole extent, so that filling a grid copies no block.
constexpr std::size_t kShortText = 64;
// Holes are gathered up once they outweigh the texts, and not for less than this.
constexpr std::size_t kCompactAtHoles = 1024;

}  // namespace

std::string_view CellColumn::Text(int r) const {
  if (r < 0 || static_cast<std::size_t>(r) >= places.size()) return {};
  const Slot slot = places[r];
  if (slot.length == kLong) return long_texts.find(r)->second;
  return {block.data() + slot.offset, slot.length};
}

void CellColumn::Write(int r, std::string_view text) {
  Slot& slot = places[r];
  if (slot.length != kLong && text.size() <= slot.room) {
    // A text that fits the room of the one it replaces takes its place.
    if (slot.length == 0) ++texts;
    std::copy(text.begin(), text.end(), block.begin() + slot.offset);
    slot.length = static_cast<std::uint16_t>(text.size());
    return;
  }
  if (slot.length == 0)
    ++texts;
  else if (slot.length == kLong)
    long_texts.erase(r);
  holes += slot.room;
  slot = {};

  const std::uint16_t room = RoomFor(text.size());
  if (text.size() >= kLongText || block.size() + room > UINT32_MAX) {
    long_texts[r] = std::string(text);
    slot.length = kLong;
    return;
  }
  if (holes >= kCompactAtHoles && holes * 2 > block.size()) Compact();
  if (block.size() + room > block.capacity()) {
    const std::size_t used = block.size() - holes + room;
    const std::size_t average = used / static_cast<std::size_t>(texts);
    std::size_t reserve = std::max(block.size() + room, block.size() + block.size() / 2);
    if (average <= kShortText)
      reserve = std::max(reserve, (average + average / 8 + 1) * places.size());
    block.reserve(reserve);
  }
  slot.offset = static_cast<std::uint32_t>(block.size());
  slot.length = static_cast<std::uint16_t>(text.size());
  slot.room = room;
  block.insert(block.end(), text.begin(), text.end());
  block.resize(block.size() + (room - text.size()));
}

void CellColumn::Clear(int r) {
  Slot& slot = places[r];
  if (slot.length == kLong) long_texts.erase(r);
  holes += slot.room;
  slot = {};
  if (--texts == 0) Release();
}

void CellColumn::Release() {
  // An empty column gives all its memory back.
  std::vector<Slot>().swap(places);
  std::vector<char>().swap(block);
  long_texts.clear();
  ExactSpans().swap(exact);
  holes = 0;
  texts = 0;
}

void CellColumn::Compact() {
  const std::size_t used = block.size() - holes;
  std::vector<char> packed;
  packed.reserve(used + used / 2);  // room to go on appending without growing at once
  for (Slot& slot : places) {
    if (slot.room == 0) continue;
    const auto from = block.begin() + slot.offset;
    slot.offset = static_cast<std::uint32_t>(packed.size());
    packed.insert(packed.end(), from, from + slot.room);
  }
  block = std::move(packed);
  holes = 0;
}

std::size_t CellColumn::Bytes() const {
  std::size_t bytes = block.capacity() + places.capacity() * sizeof(Slot);
  for (const auto& [row, text] : long_texts) bytes += text.size();
  return bytes;
}

}  // namespace linearium
