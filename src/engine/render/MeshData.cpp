/*
 * Joins triangle meshes into one and measures the box around their positions.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <limits>

namespace engine {

void MeshData::Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& color) {
  // Taken before any position is added: with 8 vertices already here, the other mesh's index 2
  // becomes 10.
  const uint32_t base = static_cast<uint32_t>(positions.size());
  // A mirroring transform turns faces inside out; swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.f)));
    // Vertices without a colour of their own count as white that takes the material fully.
    const glm::vec4 own = i < other.colors.size() ? other.colors[i] : glm::vec4(1.f);
    colors.push_back(color.a > 0.f ? own : glm::vec4(glm::vec3(color), 0.f));
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
}

void MeshData::Bounds(glm::vec3& min, glm::vec3& max) const {
  min = glm::vec3(std::numeric_limits<float>::max());
  // The box starts inside out, so the first position sets both corners.
  max = -min;
  for (const glm::vec3& p : positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // Without positions the box would stay inside out, so it becomes a point at the origin.
  if (positions.empty()) min = max = glm::vec3(0.f);
}

}  // namespace engine
