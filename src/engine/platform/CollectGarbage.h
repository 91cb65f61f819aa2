#pragma once

namespace engine {

// Hands the heap's free pages back to the operating system where the C library
// can (glibc); elsewhere it does nothing. What a garbage collection amounts to here.
void CollectGarbage();

}  // namespace engine
