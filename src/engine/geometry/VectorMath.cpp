/*
 * Vector stepping, blending and tolerant comparison, plus the ray-plane hit test that builds on
 * that comparison.
 */
#include "engine/geometry/VectorMath.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Ray.h"

namespace engine {

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test still matters for a negative step, where the division below would otherwise be
  // by 0.
  if (distance <= maxDistanceDelta || distance == 0.f) return target;
  return current + delta / distance * maxDistanceDelta;
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

float Distance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(b - a);
}

bool Approximately(float a, float b) {
  // Against 0 only the absolute floor can match, since a millionth of a value is never above the
  // value.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1754944e-38f * 8.f);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float along = glm::dot(ray.direction, normal);
  if (Approximately(along, 0.f)) return std::nullopt;
  // From height 5 straight down onto the plane y = 0: (-5 - 0) / -1 = 5.
  const float enter = (-glm::dot(ray.origin, normal) - distance) / along;
  if (enter <= 0.f) return std::nullopt;
  return enter;
}

}  // namespace engine
