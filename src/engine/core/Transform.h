#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Placement of an object: local position, rotation and scale relative to the
// parent, and the world placement derived from the chain of parents.
//
// `hasChanged` is set when the transform is created, by every write of its
// position, rotation or scale (even with the same value) and by any change of
// a parent; only the code that reads it clears it.
class Transform final : public Component {
  SINKHOLE_COMPONENT(Transform)
 public:
  bool hasChanged = true;

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees, applied z, then x, then y (the usual engine order).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& worldPosition);
  void SetRotation(const glm::quat& worldRotation);
  void SetEulerAngles(const glm::vec3& degrees);
  // Writes world position and rotation together (one change notification).
  void SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a relative path such as "Eyes/Left".
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  // Bumped by every change of this transform or a parent; for engine-internal
  // syncing (the physics), which must not touch the game's `hasChanged`.
  uint64_t changeVersion() const { return changeVersion_; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void DetachFromParent();

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 worldMatrix_{1.f};
  mutable bool worldDirty_ = true;
  uint64_t changeVersion_ = 1;
};

}  // namespace engine
