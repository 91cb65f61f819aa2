#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"

namespace engine {

class Rigidbody;

// A collision shape on an object. It belongs to the rigid body on its object
// or on the nearest parent that has one; without any it is static.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};

  Rigidbody* attachedRigidbody() const;
  void OnEnable() override;
  void OnDisable() override;

  // Set by the physics scene while the collider is in the world.
  uint32_t physicsId = 0;
};

class BoxCollider : public Collider {
  SINKHOLE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.f};
  static void Describe(ComponentTypeBuilder<BoxCollider>& t) {
    t.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
  SINKHOLE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  static void Describe(ComponentTypeBuilder<SphereCollider>& t) {
    t.Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
  }
};

// Along the local y axis.
class CapsuleCollider : public Collider {
  SINKHOLE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.f;
  static void Describe(ComponentTypeBuilder<CapsuleCollider>& t) {
    t.Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
  }
};

// Along the local y axis, flat-ended: a round opening's volume. The radius
// takes the larger of the x and z scales.
class CylinderCollider : public Collider {
  SINKHOLE_COMPONENT(CylinderCollider)
 public:
  float radius = 0.5f;
  float height = 1.f;
  static void Describe(ComponentTypeBuilder<CylinderCollider>& t) {
    t.Field("isTrigger", &CylinderCollider::isTrigger)
        .Field("center", &CylinderCollider::center)
        .Field("radius", &CylinderCollider::radius)
        .Field("height", &CylinderCollider::height);
  }
};

// A static triangle mesh; its mesh can be replaced at any time.
class MeshCollider : public Collider {
  SINKHOLE_COMPONENT(MeshCollider)
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  static void Describe(ComponentTypeBuilder<MeshCollider>& t) { t.Field("isTrigger", &MeshCollider::isTrigger); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
