#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/MeshTopology.h"

class btCollisionShape;
class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
class btEmptyShape;
struct btTriangleInfoMap;

namespace engine::physics {

// A static triangle mesh collider: the triangle storage, its BVH shape and the
// internal-edge data that keeps bodies from tripping on edges between flat triangles.
// The storage must outlive the shape, so all of it lives and dies together.
class MeshShape {
 public:
  // Triangles with out-of-range indices or no area are dropped.
  MeshShape(std::vector<glm::vec3> vertices, const std::vector<uint32_t>& indices);
  ~MeshShape();
  MeshShape(const MeshShape&) = delete;
  MeshShape& operator=(const MeshShape&) = delete;

  // The BVH shape, or an empty shape when no triangle is left (Bullet cannot build a BVH of nothing).
  btCollisionShape* shape() const;
  const MeshTopology& topology() const { return topology_; }

 private:
  std::vector<glm::vec3> vertices_;  // Bullet reads these two in place
  std::vector<uint32_t> indices_;
  MeshTopology topology_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::unique_ptr<btTriangleInfoMap> edgeInfo_;  // declared before bvh_: the shape points at it
  std::unique_ptr<btBvhTriangleMeshShape> bvh_;
  std::unique_ptr<btEmptyShape> empty_;
};

}  // namespace engine::physics
