#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A drawable triangle list with a colour per vertex. A vertex colour's alpha
// says how much of the material colour replaces it: 1 for surfaces that take
// the material (every primitive), 0 for fixed colours (a car's wheels).
// Normals are not stored: the renderer shades each triangle flat.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> colors;  // one per position
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  // Appends `other` with every position moved through `transform` and, when
  // `color.a` is 0, painted in that fixed colour.
  void Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& color);
  // The smallest box holding every position.
  void Bounds(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace engine
