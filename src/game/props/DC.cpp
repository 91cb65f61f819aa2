/*
 * Measures the distance once in Awake; without a Target it stays 0.
 */
#include "game/props/DC.h"

#include <glm/glm.hpp>

namespace game {

void DC::Awake() {
  if (const engine::Transform* target = Target.get())
    Distance = glm::length(transform().position() - target->position());
}

}  // namespace game
