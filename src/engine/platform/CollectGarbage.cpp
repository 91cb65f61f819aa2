/*
 * Trims glibc's heap, asking for no spare padding at its top.
 */
#include "engine/platform/CollectGarbage.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void CollectGarbage() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
