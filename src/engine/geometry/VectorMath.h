#pragma once
#include <glm/glm.hpp>

namespace engine {

// The clamped step toward a goal: lands exactly on the goal when within one step.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
// Linear interpolation with the factor limited to [0, 1].
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
float Distance(const glm::vec3& a, const glm::vec3& b);
// Engines' approximate float equality (relative, with a tiny absolute floor).
bool Approximately(float a, float b);

}  // namespace engine
