#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace linearium {

// The old texts of one step's changes, in order, packed into chunks that are never moved once
// written: recording a change appends a few bytes and the text, whatever came before. A record
// is a tag (the grid and what kind of record it is, as the history packs it), a column, a row
// and a text; the history gives whole-column and exact-span records an empty text and their
// place among the step's kept columns as the row.
class ChangeLog {
 public:
  void Append(std::uint8_t tag, int col, int row, std::string_view text);
  // Calls visit(tag, col, row, text) for each record, the last first, while it returns true;
  // false when a visit stopped the walk.
  template <typename Visit>
  bool VisitBackward(Visit visit) const;
  bool Empty() const { return chunks_.empty(); }
  std::size_t Bytes() const { return bytes_; }

  // A step's first chunk is 64 KB, so that a small step holds little; each next one is four
  // times larger, up to 8 MB. From 2 MB on they are huge pages, which spares a large step the
  // page faults of touching megabytes page by page; below, a middling step (a product's 10,000
  // texts) only touches the pages it fills, rather than clearing a whole huge page.
  static constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
  static constexpr std::size_t kLargestChunk = std::size_t{8} << 20;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  std::size_t Chunks() const { return chunks_.size(); }
  // The bytes the chunks hold room for, used or not.
  std::size_t Capacity() const {
    std::size_t capacity = 0;
    for (const Chunk& chunk : chunks_) capacity += chunk.capacity;
    return capacity;
  }

 private:
  // A record: tag (1 byte), column, row and text size (4 bytes each), the text, and the
  // record's start within its chunk (4 bytes), read first when walking backwards.
  static constexpr std::size_t kHeader = 1 + 4 + 4 + 4;
  static constexpr std::size_t kFooter = 4;

  template <typename T>
  static T Get(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  struct FreeChunk {
    std::size_t mapped_size = 0;  // 0: the chunk came from malloc
    void operator()(char* data) const;
  };
  using ChunkData = std::unique_ptr<char, FreeChunk>;
  struct Chunk {
    ChunkData data;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  std::vector<Chunk> chunks_;
  std::size_t bytes_ = 0;
};

template <typename Visit>
bool ChangeLog::VisitBackward(Visit visit) const {
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    const char* data = chunk->data.get();
    for (std::size_t end = chunk->used; end > 0;) {
      const std::size_t start = Get<std::uint32_t>(data + end - kFooter);
      const char* at = data + start;
      const auto size = Get<std::uint32_t>(at + 9);
      if (!visit(Get<std::uint8_t>(at), Get<std::int32_t>(at + 1), Get<std::int32_t>(at + 5),
                 std::string_view(at + kHeader, size)))
        return false;
      end = start;
    }
  }
  return true;
}

}  // namespace linearium
