#pragma once
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonTriangulator.h"

namespace engine::physics::scene {

inline constexpr float kStep = 0.02f;  // the engine's 50 Hz fixed step

struct Mesh3 {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
};

// A flat square ground of half size `half` at height 0 with a square hole, as a
// triangle mesh facing up. Outline points are given as (x, -z) so the tessellator's
// counter-clockwise triangles face +y.
inline Mesh3 CutGround(float half, glm::vec2 holeCentreXZ, float holeHalf) {
  auto rect = [](glm::vec2 c, float h) {
    return std::vector<glm::vec2>{{c.x - h, -c.y - h}, {c.x + h, -c.y - h}, {c.x + h, -c.y + h}, {c.x - h, -c.y + h}};
  };
  const FlatMesh flat = TriangulatePaths({rect({0, 0}, half), rect(holeCentreXZ, holeHalf)});
  Mesh3 mesh;
  for (glm::vec2 v : flat.vertices) mesh.vertices.push_back({v.x, 0.f, -v.y});
  mesh.indices = flat.indices;
  return mesh;
}

inline ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 localPosition = glm::vec3(0.f)) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Box;
  shape.halfExtents = halfExtents;
  shape.localPosition = localPosition;
  return shape;
}

inline ShapeDesc Sphere(float radius) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius;
  return shape;
}

inline ShapeDesc MeshShapeOf(const Mesh3& mesh) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Mesh;
  shape.meshVertices = mesh.vertices;
  shape.meshIndices = mesh.indices;
  return shape;
}

inline BodyDesc At(BodyType type, glm::vec3 position, int layer = 0) {
  BodyDesc desc;
  desc.type = type;
  desc.position = position;
  desc.layer = layer;
  return desc;
}

struct Handle {
  BodyId body;
  ColliderId collider;
};

inline Handle AddBody(PhysicsWorld& world, const BodyDesc& desc, const ShapeDesc& shape, bool trigger = false) {
  const BodyId body = world.CreateBody(desc);
  return {body, world.AddCollider(body, shape, trigger)};
}

// The plain ground: a static 20x1x20 box whose top face is at y = 0.
inline Handle PlainGround(PhysicsWorld& world) {
  return AddBody(world, At(BodyType::Static, {0, -0.5f, 0}), Box({10, 0.5f, 10}));
}

inline void Steps(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(kStep);
}

}  // namespace engine::physics::scene
