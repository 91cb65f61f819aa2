#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box as its centre and half its size.
struct CentredBox {
  glm::vec3 centre{0.f};
  glm::vec3 half{0.f};
};

// The box around a local box `lo`..`hi` once moved by `model` (rotation and scale included).
CentredBox TransformBox(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi);

// The six planes a camera sees between, for skipping what lies wholly outside them.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one of the planes.
  bool Touches(const CentredBox& box) const;

 private:
  glm::vec4 planes_[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
