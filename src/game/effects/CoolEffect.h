#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// The celebration burst shown on counts.
class CoolEffect : public AbstractSingleton<CoolEffect> {
  SINKHOLE_COMPONENT(CoolEffect)
 public:
  void Play(const glm::vec3& /*position*/) {}
  static void Describe(engine::ComponentTypeBuilder<CoolEffect>&) {}
};

}  // namespace game
