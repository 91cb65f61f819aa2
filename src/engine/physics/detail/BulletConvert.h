#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Only declared here, so this header stays free of Bullet; the physics sources include Bullet.
class btVector3;
class btQuaternion;
class btTransform;

namespace engine::physics {

btVector3 ToBt(const glm::vec3& v);
btQuaternion ToBt(const glm::quat& q);
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

}  // namespace engine::physics
