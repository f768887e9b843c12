#include "workspace/memory_policy.h"

#include <malloc.h>

namespace linearium {

void KeepFreedMemory() {
  // Blocks below 32 MB come from the heap, and up to 128 MB of free heap stays mapped.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

}  // namespace linearium
