/*
 * Calls the page's persistStorage hook in Emscripten builds, if the page defines one.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
  EM_ASM(if (Module.persistStorage) Module.persistStorage(););
#endif
}

}  // namespace engine
