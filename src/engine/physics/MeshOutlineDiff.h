#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::physics {

struct Aabb {
  glm::vec3 min;
  glm::vec3 max;
};

// Where the area covered by a triangle mesh changed between two versions of it.
//
// The covered area changes only where its outline does, so this compares the
// boundary edges (edges of exactly one triangle) of both meshes by position and
// returns one box per connected run of edges found in only one of them: for a
// moved hole, the old hole's outline and the new one's. Re-triangulated interior
// (the same flat area cut into other triangles) counts as no change.
std::vector<Aabb> ChangedOutlineRegions(const std::vector<glm::vec3>& oldVertices,
                                        const std::vector<uint32_t>& oldIndices,
                                        const std::vector<glm::vec3>& newVertices,
                                        const std::vector<uint32_t>& newIndices);

}  // namespace engine::physics
