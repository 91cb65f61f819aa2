#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Triangles in the local space of whatever uses them (a renderer, a mesh collider).
struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  uint64_t version = 0;           // bumped on every change so users can rebuild what they derive
};

}  // namespace engine
