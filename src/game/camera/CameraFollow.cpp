#include "game/camera/CameraFollow.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void CameraFollow::Update() {
  const engine::Transform* target = look.get();
  if (!target) return;
  const glm::vec3 toTarget = target->position() - transform().position();
  if (glm::dot(toTarget, toTarget) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(toTarget);
  // Straight up or down, world up cannot be the up direction: keep the current one.
  const glm::vec3 worldUp{0.f, 1.f, 0.f};
  const glm::vec3 up = std::abs(glm::dot(forward, worldUp)) > 0.9999f ? transform().up() : worldUp;
  // Forward is +z here, so the left-handed look rotation is the one that maps +z onto it.
  transform().SetRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace game
