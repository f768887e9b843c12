#include "workspace/memory_policy.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace linearium {

void KeepFreedMemory() {
  // Blocks below 32 MB come from the heap, and up to 128 MB of free heap stays mapped.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

MemoryReserve::MemoryReserve() { KeepFreedMemory(); }

MemoryReserve::~MemoryReserve() { Release(); }

void MemoryReserve::Release() {
  // Freed last block first, so that each joins the free heap above it in one piece.
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) std::free(*block);
  blocks_.clear();
}

void MemoryReserve::StepBegins() {
  given_ = HeldBytes();
  Release();
  faults_at_begin_ = PageFaults();
}

void MemoryReserve::StepEnded() {
  const long faults = PageFaults() - faults_at_begin_;
  if (faults <= 0) return;
  const std::size_t faulted = static_cast<std::size_t>(faults) * sysconf(_SC_PAGESIZE);
  target_ = std::clamp(given_ + 2 * faulted, target_, kMostBytes);
}

bool MemoryReserve::RefillBlock() {
  if (HeldBytes() >= target_) return false;
  auto* block = static_cast<char*>(std::malloc(kBlockBytes));
  if (block == nullptr) return false;
  // One write per page maps it in; a page mapped already costs next to nothing.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t at = 0; at < kBlockBytes; at += page) static_cast<volatile char*>(block)[at] = 0;
  blocks_.push_back(block);
  return HeldBytes() < target_;
}

}  // namespace linearium
