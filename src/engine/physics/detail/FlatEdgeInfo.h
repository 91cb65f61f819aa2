#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/MeshTopology.h"

struct btTriangleInfoMap;

namespace engine::physics {

// Bullet's internal-edge data for a mesh lying flat across one of its own axes, such as the
// cut ground: every edge two triangles share is flat, so each gets the angle zero (and the
// swap flag where Bullet's two normals for it disagree), exactly as Bullet's own pass
// (btGenerateInternalEdgeInfo) records it, without its per-edge trigonometry. Edges are those
// `topology` finds shared. `map` must start empty; for any other mesh this returns false and
// leaves it empty.
bool BuildFlatEdgeInfo(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                       const MeshTopology& topology, btTriangleInfoMap& map);

}  // namespace engine::physics
