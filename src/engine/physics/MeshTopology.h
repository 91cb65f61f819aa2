#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine::physics {

struct Aabb {
  glm::vec3 min;
  glm::vec3 max;
};

// Which triangles of a mesh share edges, and which edges are its outline.
// Edges are matched by vertex position (exact), not by index.
class MeshTopology {
 public:
  using Point = std::array<uint32_t, 3>;  // float bit patterns: exact, and quick to sort
  using Edge = std::array<uint32_t, 6>;   // both endpoints, the smaller first, so either direction matches

  MeshTopology() = default;
  // `indices` must be in range, three per triangle.
  MeshTopology(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);

  // Edges of exactly one triangle, sorted.
  const std::vector<Edge>& outline() const { return outline_; }
  // Triangles sharing an edge with `triangle`.
  std::span<const uint32_t> Neighbours(uint32_t triangle) const;

 private:
  std::vector<Edge> outline_;
  std::vector<uint32_t> firstNeighbour_;  // per triangle, into neighbours_; one extra entry at the end
  std::vector<uint32_t> neighbours_;
};

// Where the area covered by a mesh changed between two versions of it.
//
// The covered area changes only where its outline does, so this compares the two
// outlines and returns one box per connected run of edges found in only one of them:
// for a moved hole, the old hole's outline and the new one's. Interior cut into
// other triangles (the same flat area) counts as no change.
std::vector<Aabb> ChangedOutlineRegions(const MeshTopology& before, const MeshTopology& after);

}  // namespace engine::physics
