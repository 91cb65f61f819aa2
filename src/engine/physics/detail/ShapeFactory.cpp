#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/physics/detail/BulletConvert.h"

namespace engine::physics {
namespace {

// Bullet needs sizes above zero; a flattened collider keeps a sliver of thickness.
constexpr float kMinSize = 1e-3f;

// The face data that face-clipped contacts on meshes need. Working it out is most of
// a level's physics set-up, and a level has only a few box sizes: each size is
// worked out once and copied into every box of that size.
void GivePolyhedralFeatures(btBoxShape& box) {
  static std::map<std::array<float, 3>, btConvexPolyhedron> bySize;
  const btVector3 half = box.getHalfExtentsWithMargin();
  const std::array<float, 3> key{half.x(), half.y(), half.z()};
  auto found = bySize.find(key);
  if (found == bySize.end()) {
    box.initializePolyhedralFeatures();
    bySize.emplace(key, *box.getConvexPolyhedron());
    return;
  }
  box.setPolyhedralFeatures(found->second);
}

}  // namespace

std::unique_ptr<btCollisionShape> MakePrimitiveShape(const ShapeDesc& desc) {
  const glm::vec3 scale = glm::abs(desc.scale);
  switch (desc.kind) {
    case ShapeKind::Sphere: {
      const float r = std::max(desc.radius * std::max({scale.x, scale.y, scale.z}), kMinSize);
      return std::make_unique<btSphereShape>(r);
    }
    case ShapeKind::Capsule: {
      const float r = std::max(desc.radius * std::max(scale.x, scale.z), kMinSize);
      // Bullet's capsule height is the straight part between the caps.
      const float straight = std::max(desc.height * scale.y - 2.f * r, 0.f);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
    case ShapeKind::Cylinder: {
      const float r = std::max(desc.radius * std::max(scale.x, scale.z), kMinSize);
      const float half = std::max(desc.height * scale.y * 0.5f, kMinSize);
      return std::make_unique<btCylinderShape>(btVector3(r, half, r));
    }
    case ShapeKind::Box:
    case ShapeKind::Mesh:
      break;
  }
  auto box = std::make_unique<btBoxShape>(ToBt(glm::max(desc.halfExtents * scale, glm::vec3(kMinSize))));
  GivePolyhedralFeatures(*box);
  return box;
}

btTransform LocalTransform(const ShapeDesc& desc) {
  return ToBt(desc.localPosition, desc.localRotation);
}

}  // namespace engine::physics
