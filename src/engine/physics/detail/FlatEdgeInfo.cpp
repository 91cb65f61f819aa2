#include "engine/physics/detail/FlatEdgeInfo.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <array>
#include <utility>

namespace engine::physics {
namespace {

// The one component of the triangle's cross product that is not zero (the plane is across `axis`),
// computed as Bullet computes it.
float Cross(int axis, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 u = b - a, w = c - a;
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  return u[i] * w[j] - u[j] * w[i];
}

// The axis along which every vertex sits at the same height, or -1.
int FlatAxis(const std::vector<glm::vec3>& vertices) {
  for (int axis = 0; axis < 3; ++axis) {
    bool flat = true;
    for (const glm::vec3& v : vertices) flat = flat && v[axis] == vertices.front()[axis];
    if (flat) return axis;
  }
  return -1;
}

}  // namespace

bool BuildFlatEdgeInfo(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                       const MeshTopology& topology, btTriangleInfoMap& map) {
  const int axis = vertices.empty() ? -1 : FlatAxis(vertices);
  if (axis < 0) return false;
  const auto corner = [&](uint32_t triangle, int k) -> const glm::vec3& { return vertices[indices[3 * triangle + k]]; };
  const auto cross = [&](uint32_t t) { return Cross(axis, corner(t, 0), corner(t, 1), corner(t, 2)); };
  const uint32_t triangles = static_cast<uint32_t>(indices.size() / 3);
  for (uint32_t a = 0; a < triangles; ++a) {
    const float crossA = cross(a);
    if (crossA * crossA <= map.m_zeroAreaThreshold) continue;  // Bullet skips slivers on either side
    for (uint32_t b : topology.Neighbours(a)) {
      const float crossB = cross(b);
      if (b == a || crossB * crossB <= map.m_zeroAreaThreshold) continue;
      // Shared corners within Bullet's distance, counted as it counts them.
      int shared = 0;
      std::array<int, 3> sharedA{-1, -1, -1}, sharedB{-1, -1, -1};
      bool degenerate = false;
      for (int i = 0; i < 3 && !degenerate; ++i)
        for (int j = 0; j < 3; ++j) {
          const glm::vec3 d = corner(a, i) - corner(b, j);
          if (d.x * d.x + d.y * d.y + d.z * d.z >= map.m_equalVertexThreshold) continue;
          sharedA[shared] = i;
          sharedB[shared] = j;
          if (++shared >= 3) {
            degenerate = true;
            break;
          }
        }
      if (degenerate || shared != 2) continue;
      // A corner matching two of the other's would make Bullet's own pass read past the triangle: not flat data.
      if (sharedA[0] == sharedA[1] || sharedB[0] == sharedB[1]) {
        map.clear();
        return false;
      }
      if (sharedA[0] == 0 && sharedA[1] == 2) {  // Bullet takes that edge as V2V0, the other's ends swapped with it
        std::swap(sharedA[0], sharedA[1]);
        std::swap(sharedB[0], sharedB[1]);
      }
      btTriangleInfo* info = map.find(static_cast<int>(a));
      if (!info) {
        map.insert(static_cast<int>(a), btTriangleInfo());
        info = map.find(static_cast<int>(a));
      }
      // The neighbour turned to share the edge the other way round, as Bullet builds it: a
      // flat pair wound alike has the same normal, one wound against it the opposite.
      const int otherB = 3 - (sharedB[0] + sharedB[1]);
      const float turnedB = Cross(axis, corner(b, sharedB[1]), corner(b, sharedB[0]), corner(b, otherB));
      const bool swap = (crossA > 0.f) != (turnedB > 0.f);
      constexpr btScalar kFlat = -btScalar(0);  // the negated zero angle Bullet stores
      switch (sharedA[0] + sharedA[1]) {
        case 1:
          info->m_edgeV0V1Angle = kFlat;
          if (swap) info->m_flags |= TRI_INFO_V0V1_SWAP_NORMALB;
          break;
        case 2:
          info->m_edgeV2V0Angle = kFlat;
          if (swap) info->m_flags |= TRI_INFO_V2V0_SWAP_NORMALB;
          break;
        case 3:
          info->m_edgeV1V2Angle = kFlat;
          if (swap) info->m_flags |= TRI_INFO_V1V2_SWAP_NORMALB;
          break;
        default:
          break;
      }
    }
  }
  return true;
}

}  // namespace engine::physics
