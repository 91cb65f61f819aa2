#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::physics {

// Handles into a PhysicsWorld. 0 means none; a world never hands out the same id twice.
using BodyId = uint32_t;
using ColliderId = uint32_t;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Mesh };

// One collider's shape, placed relative to its body.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};          // Box
  float radius = 0.5f;                  // Sphere, Capsule, Cylinder
  float height = 2.f;                   // Capsule: total height along local y, caps included; Cylinder: its height
  std::vector<glm::vec3> meshVertices;  // Mesh (static and kinematic bodies only)
  std::vector<uint32_t> meshIndices;    // three per triangle, counter-clockwise seen from the solid side
  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};  // baked into the shape; spheres take the largest axis
};

struct BodyDesc {
  BodyType type = BodyType::Static;
  float mass = 1.f;  // Dynamic only
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  int layer = 0;  // 0..31
  bool useGravity = true;
  float linearDamping = 0.f;
  float angularDamping = 0.05f;
  float friction = 0.6f;
  float restitution = 0.f;
};

struct TriggerEvent {
  enum Kind { Enter, Stay, Exit } kind;
  ColliderId trigger;
  ColliderId other;
};

struct RayHit {
  ColliderId collider;
  BodyId body;
  glm::vec3 point;
  glm::vec3 normal;
  float distance;
};

}  // namespace engine::physics
