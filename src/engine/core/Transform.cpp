/*
 * Stores placement relative to the parent and derives world placement by walking up the chain of
 * parents. Writers of world values convert them to local ones first, and every write ends in
 * MarkChanged, which flags the whole subtree. The world matrix is cached and rebuilt on the next
 * read after a change, while world rotation and scale are computed at each call.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkChanged() {
  // A write flags this transform and every descendant, whose world placement moved too.
  hasChanged = true;
  worldDirty_ = true;
  ++changeVersion_;
  // This does not stop at children that are already dirty: their hasChanged may have been cleared
  // since, and their version must still rise.
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  localRotation_ = glm::normalize(r);
  MarkChanged();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkChanged();
}

// The rightmost factor acts first, which gives the order z, x, y. QuatToEuler relies on this exact
// product.
glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of EulerToQuat (R = Ry * Rx * Rz), angles wrapped to [0, 360).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Away from the poles cos(x) is a common factor of both arguments of each atan2 and cancels out.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart, so
    // z is fixed at 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  // fmod keeps the sign, so -90 becomes 270; the last test turns a rounding result such as
  // 359.99995 into 0.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg < 0.f) deg += 360.f;
    if (deg >= 359.9999f) deg = 0.f;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Scale acts first, then rotation, then translation. A dirty parent rebuilds itself in the
    // recursive call. For example, local x = 1 under an unrotated parent at x = 10 with scale 2
    // lands at world x = 12.
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return worldMatrix_;
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  // Composed from the quaternions rather than taken from the matrix, so scale does not enter into
  // it.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  // A per-axis product that ignores rotation, so it is not an exact world scale when a rotated
  // child sits under an unevenly scaled parent.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
  return QuatToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.f)) : p;
  MarkChanged();
}

void Transform::SetRotation(const glm::quat& r) {
  // Undoes the parent's turn: a world yaw of 120 degrees under a parent yawed by 90 gives a local
  // yaw of 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : glm::normalize(r);
  MarkChanged();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  if (parent_) {
    localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
  }
  MarkChanged();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.f));
}

// Changes only the links and keeps the order of the remaining siblings; marking the change is left
// to the caller.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Refusing itself or a descendant as parent keeps the hierarchy free of cycles, on which root()
  // and MarkChanged would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // Read while the old parent is still linked, since all three depend on it.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  // Called before detaching, so the old parent can still be reached from the object.
  gameObject().world().OnLeavingParent(gameObject());
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(worldPos, 1.f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale is
      // 0 gets 0 instead of a division by zero.
      const glm::vec3 ps = parent_->lossyScale();
      localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                              ps.z != 0 ? worldScale.z / ps.z : 0.f);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkChanged();
  gameObject().OnParentChanged();
}

// Each round takes one name off the path and steps to the first direct child that bears it. There
// is no backtracking: if two children are called "Eyes" and only the second has "Left",
// "Eyes/Left" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name == head) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace engine
