/*
 * Converts vectors, rotations and placements between glm and Bullet; only the placement overload
 * normalises its rotation, the others copy components unchanged.
 */
#include "engine/physics/detail/BulletConvert.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine::physics {

btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
  // A zero quaternion has no direction to normalise; treat it as no rotation.
  const float lengthSquared = glm::dot(rotation, rotation);
  // The squared length is compared, so lengths up to about 1e-6 count as zero.
  const glm::quat unit = lengthSquared > 1e-12f ? rotation / std::sqrt(lengthSquared) : glm::quat(1.f, 0.f, 0.f, 0.f);
  return btTransform(ToBt(unit), ToBt(position));
}

glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}

glm::quat ToGlm(const btQuaternion& q) {
  // glm's constructor takes w first, Bullet's takes it last.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics
