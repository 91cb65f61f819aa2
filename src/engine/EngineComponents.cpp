#include "engine/EngineComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<MeshRenderer>();
  registry.Add<Text>();
  registry.Add<Image>();
}

}  // namespace engine
