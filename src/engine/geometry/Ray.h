#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane n·p + distance = 0 (n of unit length).
struct Plane {
  glm::vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
  static Plane Through(const glm::vec3& normal, const glm::vec3& point) {
    const glm::vec3 n = glm::normalize(normal);
    return {n, -glm::dot(n, point)};
  }
  // The hit distance along the ray; none when the ray is parallel to the plane
  // or the hit does not lie ahead of the origin.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
