/*
 * Declares the static physics calls for game code and the record a raycast hit returns.
 */
#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "engine/geometry/Ray.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  // Null when no active body sits on the collider's object or its parents.
  Rigidbody* rigidbody = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
};

// The physics of the running world, as game code uses it.
class Physics {
 public:
  // As a 32-bit mask, -1 has every bit set.
  static constexpr int kAllLayers = -1;
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = kAllLayers);
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

}  // namespace engine
