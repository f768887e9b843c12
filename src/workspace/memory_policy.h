#pragma once

#include <cstddef>
#include <vector>

namespace linearium {

// Asks the C library to keep freed memory for reuse instead of handing it back to the system
// at once. Commands on large grids free and take tens of megabytes at a time (a result's
// texts, the operands kept for its exact values, the undo history's columns); memory handed
// back must be faulted in again page by page on the next command, which can cost more than
// the command's own arithmetic. Called once, before the first command.
void KeepFreedMemory();

// Page faults of this process so far: each is a page the system had to map in.
long PageFaults();

// Heap memory already mapped in, kept ready for the next step. Reusing freed memory is not
// enough where steps are kept: the undo history holds what every step replaced, so each step
// takes memory no earlier step has touched, and the first touch of a page costs microseconds
// (on a virtual machine, tens). The window maps the reserve in block by block while it waits
// for the user, and hands it back to the heap as a step begins, where the step's allocations
// find it.
class MemoryReserve {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
  // The reserve holds at least kLeastBytes and, once a step has faulted, twice what that step
  // faulted in on top of what it was given, up to kMostBytes (kept below the heap size that
  // KeepFreedMemory lets the C library hand back).
  static constexpr std::size_t kLeastBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMostBytes = std::size_t{96} << 20;

  // Sets KeepFreedMemory's policy: without it the C library maps blocks of this size apart
  // and hands each back to the system as it is freed, and the reserve would keep nothing.
  MemoryReserve();
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  // Around a step.
  void StepBegins();
  void StepEnded();
  // Maps in one more block; false once the reserve holds its size.
  bool RefillBlock();

  std::size_t TargetBytes() const { return target_; }
  std::size_t HeldBytes() const { return blocks_.size() * kBlockBytes; }

 private:
  void Release();

  std::vector<void*> blocks_;
  std::size_t target_ = kLeastBytes;
  std::size_t given_ = 0;  // what the running step was handed
  long faults_at_begin_ = 0;
};

}  // namespace linearium
