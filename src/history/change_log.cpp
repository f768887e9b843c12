#include "history/change_log.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace linearium {
namespace {

// Large chunks are mapped on their own, 2 MB aligned, and asked to be huge pages: the heap's
// reused pages would be touched one by one. Returns the chunk and its mapped size (0: from
// malloc).
std::pair<char*, std::size_t> NewChunk(std::size_t capacity) {
  constexpr std::size_t kHugePage = ChangeLog::kHugePage;
  if (capacity < kHugePage) return {static_cast<char*>(std::malloc(capacity)), 0};
  const std::size_t size = (capacity + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return {nullptr, 0};
  // Keep the 2 MB aligned part; give back what lies before and after it.
  auto* base = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(base);
  char* aligned = base + ((kHugePage - address % kHugePage) % kHugePage);
  if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
  const std::size_t tail = static_cast<std::size_t>(base + size + kHugePage - (aligned + size));
  if (tail > 0) munmap(aligned + size, tail);
  madvise(aligned, size, MADV_HUGEPAGE);
  return {aligned, size};
}

template <typename T>
char* Put(char* at, T value) {
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

}  // namespace

void ChangeLog::FreeChunk::operator()(char* data) const {
  if (mapped_size == 0)
    std::free(data);
  else
    munmap(data, mapped_size);
}

void ChangeLog::Append(std::uint8_t tag, int col, int row, std::string_view text) {
  const std::size_t size = kHeader + text.size() + kFooter;
  if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < size) {
    const std::size_t grown =
        chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 4, kLargestChunk);
    const std::size_t capacity = std::max(grown, size);
    const auto [data, mapped_size] = NewChunk(capacity);
    if (data == nullptr) throw std::bad_alloc();
    chunks_.push_back({ChunkData(data, FreeChunk{mapped_size}), capacity, 0});
  }
  Chunk& chunk = chunks_.back();
  const auto start = static_cast<std::uint32_t>(chunk.used);
  char* at = chunk.data.get() + chunk.used;
  at = Put(at, tag);
  at = Put(at, static_cast<std::int32_t>(col));
  at = Put(at, static_cast<std::int32_t>(row));
  at = Put(at, static_cast<std::uint32_t>(text.size()));
  at = std::copy(text.begin(), text.end(), at);
  Put(at, start);
  chunk.used += size;
  bytes_ += size;
}

}  // namespace linearium
