#pragma once
#include <cstdint>

namespace engine {

// Heap allocations made by operator new in this process so far, on every thread.
// The count comes from replacing the global operators, which is a choice for a whole
// program: only programs that link the heap counter's own library (sinkhole_heap_counter)
// have it, the game for its bench and the tests that a frame allocates nothing.
// Measure a stretch of work as the difference of two readings.
uint64_t HeapAllocations();

}  // namespace engine
