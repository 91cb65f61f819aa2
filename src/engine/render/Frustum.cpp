#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

CentredBox TransformBox(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi) {
  const glm::vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  CentredBox box;
  box.centre = glm::vec3(model * glm::vec4(centre, 1.f));
  // Each world axis reaches as far as the box's three edges reach along it.
  for (int axis = 0; axis < 3; ++axis)
    box.half[axis] =
        std::abs(model[0][axis]) * half.x + std::abs(model[1][axis]) * half.y + std::abs(model[2][axis]) * half.z;
  return box;
}

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix added to and taken from its last row give the clip planes.
  const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
      row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes_[0] = row3 + row0;
  planes_[1] = row3 - row0;
  planes_[2] = row3 + row1;
  planes_[3] = row3 - row1;
  planes_[4] = row3 + row2;
  planes_[5] = row3 - row2;
}

bool Frustum::Touches(const CentredBox& box) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = std::abs(n.x) * box.half.x + std::abs(n.y) * box.half.y + std::abs(n.z) * box.half.z;
    if (glm::dot(n, box.centre) + p.w + reach < 0.f) return false;
  }
  return true;
}

}  // namespace engine
