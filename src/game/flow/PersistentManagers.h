#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

// Creates the managers that live for the whole process (ads, pacing,
// analytics) from their one template, once, and keeps them across scene loads.
class PersistentManagers : public engine::Component {
  SINKHOLE_COMPONENT(PersistentManagers)
 public:
  static constexpr const char* kTemplate = "Persistent/Managers";
  std::string templatePath = kTemplate;

  void Awake() override;
  // Spawns the template unless it is already alive in this world.
  static void Spawn(engine::World& world, const std::string& templatePath = kTemplate);

  static void Describe(engine::ComponentTypeBuilder<PersistentManagers>& t) {
    t.Field("templatePath", &PersistentManagers::templatePath);
  }
};

}  // namespace game
