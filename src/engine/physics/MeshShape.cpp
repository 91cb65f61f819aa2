/*
 * Turns a triangle list into a Bullet mesh shape: it drops unusable triangles, copies the rest
 * into the flat arrays that Bullet reads, then builds the BVH and the internal edge data on top.
 * If no triangle is left, an empty shape takes its place, so shape() still returns an object.
 */
#include "engine/physics/MeshShape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics {

MeshShape::MeshShape(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices)
    : vertices_(vertices) {
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Zero-area triangles give the internal-edge pass no normal to work with.
    if (glm::length(glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a])) <= 1e-12f) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
  if (indices_.empty()) {
    empty_ = std::make_unique<btEmptyShape>();
    return;
  }
  bulletVertices_.reserve(vertices_.size() * 3);
  for (const glm::vec3& v : vertices_) bulletVertices_.insert(bulletVertices_.end(), {v.x, v.y, v.z});
  bulletIndices_.assign(indices_.begin(), indices_.end());
  // Bullet keeps pointers into these arrays and does not copy them, so they must not be resized or
  // freed while the shape is in use.
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(bulletIndices_.size() / 3), bulletIndices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), bulletVertices_.data(), static_cast<int>(3 * sizeof(float)));
  bvh_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), /*useQuantizedAabbCompression=*/true);
  edgeInfo_ = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(bvh_.get(), edgeInfo_.get());  // also hands the map to the shape
}

MeshShape::~MeshShape() = default;

btCollisionShape* MeshShape::shape() const {
  if (bvh_) return bvh_.get();
  return empty_.get();
}

}  // namespace engine::physics
