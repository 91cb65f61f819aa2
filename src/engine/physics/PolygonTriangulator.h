#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::physics {

// An indexed triangle list in the xy plane, triangles counter-clockwise.
struct FlatMesh {
  std::vector<glm::vec2> vertices;
  std::vector<uint32_t> indices;
};

// Triangulates the area inside paths[0] (the ground outline) and outside every later
// path (holes). Holes may touch or cross the outline; only ground minus holes is
// covered. Either orientation is accepted for every path. Fewer than three points in
// paths[0] gives an empty mesh; holes with fewer than three points are skipped.
FlatMesh TriangulatePaths(const std::vector<std::vector<glm::vec2>>& paths);
// The same into `out` (replacing what it held). Allocates nothing once its buffers have grown,
// and the same paths as one of the last few calls give that call's triangles again at once.
void TriangulatePaths(const std::vector<std::vector<glm::vec2>>& paths, FlatMesh& out);

}  // namespace engine::physics
