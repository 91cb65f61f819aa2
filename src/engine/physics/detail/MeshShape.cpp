#include "engine/physics/detail/MeshShape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/FlatEdgeInfo.h"

namespace engine::physics {
namespace {

// Stands in for the mesh while Bullet computes its internal-edge data. That pass asks,
// for each triangle, for every triangle whose box overlaps the triangle's own box, and
// keeps only those sharing an edge. A cut-out ground is a fan of long thin triangles
// whose boxes overlap nearly all others, so this answers with the edge neighbours alone:
// the same data at a small part of the cost (the pass runs on every rebuild).
class NeighbourQuery final : public btBvhTriangleMeshShape {
 public:
  NeighbourQuery(btStridingMeshInterface* triangles, const std::vector<glm::vec3>& vertices,
                 const std::vector<uint32_t>& indices, const MeshTopology& topology)
      : btBvhTriangleMeshShape(triangles, /*useQuantizedAabbCompression=*/false, /*buildBvh=*/false),
        vertices_(vertices),
        indices_(indices),
        topology_(topology) {
    for (uint32_t t = 0; 3 * t + 2 < indices.size(); ++t) {
      glm::vec3 min = vertices[indices[3 * t]], max = min;
      for (uint32_t k = 1; k < 3; ++k) {
        min = glm::min(min, vertices[indices[3 * t + k]]);
        max = glm::max(max, vertices[indices[3 * t + k]]);
      }
      boxes_.push_back({{min.x, min.y, min.z, max.x, max.y, max.z}, t});
    }
    std::sort(boxes_.begin(), boxes_.end());
  }

  void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
    // The asking triangle is the one with exactly this box; should two share a box, both answer.
    const Box query{min.x(), min.y(), min.z(), max.x(), max.y(), max.z()};
    auto it = std::lower_bound(boxes_.begin(), boxes_.end(), std::make_pair(query, uint32_t{0}));
    for (; it != boxes_.end() && it->first == query; ++it) {
      for (uint32_t n : topology_.Neighbours(it->second)) {
        btVector3 corners[3] = {ToBt(vertices_[indices_[3 * n]]), ToBt(vertices_[indices_[3 * n + 1]]),
                                ToBt(vertices_[indices_[3 * n + 2]])};
        callback->processTriangle(corners, 0, static_cast<int>(n));
      }
    }
  }

 private:
  using Box = std::array<float, 6>;

  const std::vector<glm::vec3>& vertices_;
  const std::vector<uint32_t>& indices_;
  const MeshTopology& topology_;
  std::vector<std::pair<Box, uint32_t>> boxes_;  // sorted, to find the asking triangle
};

// Bullet's map grows one doubling at a time, four arrays at each: sized once, for an entry per triangle.
class SizedTriangleInfoMap final : public btTriangleInfoMap {
 public:
  explicit SizedTriangleInfoMap(int entries) {
    int capacity = 1;
    while (capacity < entries) capacity *= 2;  // a power of two: the map hashes by masking with it
    m_valueArray.reserve(capacity);
    m_keyArray.reserve(capacity);
    growTables(btHashInt(0));
  }
};

}  // namespace

MeshShape::MeshShape(std::vector<glm::vec3> vertices, const std::vector<uint32_t>& indices)
    : vertices_(std::move(vertices)) {
  static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(uint32_t) == sizeof(int));
  indices_.reserve(indices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Zero-area triangles give the internal-edge pass no normal to work with.
    if (glm::length(glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a])) <= 1e-12f) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
  topology_ = MeshTopology(vertices_, indices_);
  if (indices_.empty()) {
    empty_ = std::make_unique<btEmptyShape>();
    return;
  }
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), reinterpret_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), reinterpret_cast<btScalar*>(vertices_.data()),
      static_cast<int>(sizeof(glm::vec3)));
  // The box from the vertices at hand: without it the shape finds it with six support searches over every triangle.
  glm::vec3 min = vertices_.front(), max = min;
  for (const glm::vec3& v : vertices_) min = glm::min(min, v), max = glm::max(max, v);
  triangles_->setPremadeAabb(ToBt(min), ToBt(max));
  // Rebuilt every step while the hole moves: the plain tree builds faster than the quantized one.
  bvh_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), /*useQuantizedAabbCompression=*/false);
  edgeInfo_ = std::make_unique<SizedTriangleInfoMap>(static_cast<int>(indices_.size() / 3));
  // A flat mesh (the cut ground) needs none of Bullet's per-edge trigonometry to find its flat edges.
  if (!BuildFlatEdgeInfo(vertices_, indices_, topology_, *edgeInfo_)) {
    NeighbourQuery query(triangles_.get(), vertices_, indices_, topology_);
    btGenerateInternalEdgeInfo(&query, edgeInfo_.get());
  }
  bvh_->setTriangleInfoMap(edgeInfo_.get());  // read by the contact-added hook
}

MeshShape::~MeshShape() = default;

btCollisionShape* MeshShape::shape() const {
  if (bvh_) return bvh_.get();
  return empty_.get();
}

}  // namespace engine::physics
