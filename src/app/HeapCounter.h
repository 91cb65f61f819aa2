#pragma once
#include <cstdint>

namespace app {

// Heap allocations made by operator new in this process so far (this binary replaces
// the global operators to count them; the sanitizer builds count too).
uint64_t HeapAllocations();

}  // namespace app
