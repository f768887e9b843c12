#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "workspace/memory_policy.h"

namespace linearium {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // freed memory waits in quarantine, never reused at once
#else
constexpr bool kOwnAllocator = false;
#endif

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Touches every page of a fresh mapping of this many bytes: that many pages faulted in.
void FaultIn(std::size_t bytes) {
  void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(fresh, MAP_FAILED);
  for (std::size_t at = 0; at < bytes; at += kPage) static_cast<volatile char*>(fresh)[at] = 1;
  munmap(fresh, bytes);
}

void Refill(MemoryReserve& reserve) {
  while (reserve.RefillBlock()) {
  }
}

TEST(MemoryReserve, AStepAllocatesFromMemoryAlreadyMappedIn) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory aside";
  KeepFreedMemory();
  MemoryReserve reserve;
  Refill(reserve);
  EXPECT_GE(reserve.HeldBytes(), MemoryReserve::kLeastBytes);
  // A step writing 3 MB in pieces the size of a column's texts.
  constexpr std::size_t kPiece = 64 << 10, kPieces = 48;
  reserve.StepBegins();
  const long before = PageFaults();
  std::vector<char*> pieces;
  for (std::size_t i = 0; i < kPieces; ++i) {
    pieces.push_back(static_cast<char*>(std::malloc(kPiece)));
    for (std::size_t at = 0; at < kPiece; at += kPage) pieces.back()[at] = 1;
  }
  const long faults = PageFaults() - before;
  reserve.StepEnded();
  for (char* piece : pieces) std::free(piece);
  // Without the reserve each of its pages is a fault: 768 with 4 KB pages.
  EXPECT_LT(static_cast<std::size_t>(faults), kPieces * kPiece / kPage / 10);
}

TEST(MemoryReserve, GrowsToWhatAStepHadToFaultInUpToItsLimit) {
  MemoryReserve reserve;
  Refill(reserve);
  const std::size_t given = reserve.HeldBytes();
  reserve.StepBegins();
  const long before = PageFaults();
  FaultIn(std::size_t{8} << 20);
  const auto faulted = static_cast<std::size_t>(PageFaults() - before) * kPage;
  reserve.StepEnded();
  EXPECT_GE(reserve.TargetBytes(), given + faulted);
  EXPECT_GE(reserve.TargetBytes(), MemoryReserve::kLeastBytes);
  // The next refill holds it all, and the next step is handed it.
  Refill(reserve);
  EXPECT_GE(reserve.HeldBytes(), reserve.TargetBytes());

  // A step far larger than the limit.
  reserve.StepBegins();
  EXPECT_EQ(reserve.HeldBytes(), 0U);
  FaultIn(std::size_t{128} << 20);
  reserve.StepEnded();
  EXPECT_EQ(reserve.TargetBytes(), MemoryReserve::kMostBytes);
  Refill(reserve);
  EXPECT_LT(reserve.HeldBytes(), MemoryReserve::kMostBytes + MemoryReserve::kBlockBytes);

  // A step that faults nothing leaves the size as it is.
  reserve.StepBegins();
  reserve.StepEnded();
  EXPECT_EQ(reserve.TargetBytes(), MemoryReserve::kMostBytes);
}

}  // namespace
}  // namespace linearium
