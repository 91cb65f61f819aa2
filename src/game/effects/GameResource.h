#pragma once
#include <cstdint>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/effects/ResourceManager.h"

namespace game {

// A collectable coin or cube in the world. Nothing in the game's own logic
// collects it: CollectResource is there for a scene element (a control or an
// animation event) to call.
class GameResource : public engine::Component {
  SINKHOLE_COMPONENT(GameResource)
 public:
  ResourceManager::ResourseType resourseType = ResourceManager::ResourseType::Coin;  // which icon flies where
  int32_t value = 1;                       // what it stands for; nothing reads it
  engine::Ref<GameResource> gameResource;  // handed to the manager; itself from creation on
  bool isDummy = false;                    // a dummy stays in the world and can be collected again

  void Awake() override;
  // Shows the pickup through the scene's manager, then (unless a dummy) removes this object 0.5 s later.
  void CollectResource();

  static void Describe(engine::ComponentTypeBuilder<GameResource>& t);

 private:
  engine::Routine RemoveAfter(float seconds);
};

}  // namespace game
