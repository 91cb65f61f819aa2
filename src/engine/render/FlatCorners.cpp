#include "engine/render/FlatCorners.h"

#include <cmath>

namespace engine {

namespace {

// Faces of one normal, as the vertex data stores it (a byte per axis), count as one normal.
glm::ivec3 Quantised(const glm::vec3& n) {
  return glm::ivec3(std::lround(n.x * 127.f), std::lround(n.y * 127.f), std::lround(n.z * 127.f));
}

}  // namespace

FlatCorners FlatCorners::From(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices) {
  FlatCorners out;
  out.source.resize(positions.size());
  for (uint32_t i = 0; i < positions.size(); ++i) out.source[i] = i;
  out.normal.assign(positions.size(), glm::vec3(0.f));
  std::vector<glm::ivec3> key(positions.size());
  std::vector<bool> taken(positions.size(), false);  // the last corner of some face already
  // A corner that ends no face still gets a normal, for what is looked up at its position
  // (the shadow is pushed off the surface along it): that of the first face around it.
  std::vector<bool> fallback(positions.size(), false);
  out.indices.reserve(indices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
    const glm::vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    const glm::vec3 n = length > 0.f ? cross / length : glm::vec3(0.f, 1.f, 0.f);
    const glm::ivec3 q = Quantised(n);
    int last = -1;
    for (int k = 0; k < 3 && last < 0; ++k)
      if (taken[corner[k]] && key[corner[k]] == q) last = k;
    for (int k = 0; k < 3 && last < 0; ++k)
      if (!taken[corner[k]]) last = k;
    uint32_t end;
    if (last >= 0) {
      end = corner[last];
    } else {
      last = 0;
      end = static_cast<uint32_t>(out.source.size());
      out.source.push_back(out.source[corner[0]]);
      out.normal.emplace_back();
      key.emplace_back();
      taken.push_back(false);
      fallback.push_back(false);
    }
    if (!taken[end]) {
      taken[end] = true;
      key[end] = q;
      out.normal[end] = n;
    }
    for (uint32_t v : corner)
      if (!taken[v] && !fallback[v]) fallback[v] = true, out.normal[v] = n;
    // Rotated, not reordered: the winding stays as it was.
    const uint32_t first = last == 0 ? corner[1] : last == 1 ? corner[2] : corner[0];
    const uint32_t second = last == 0 ? corner[2] : last == 1 ? corner[0] : corner[1];
    out.indices.insert(out.indices.end(), {first, second, end});
  }
  return out;
}

}  // namespace engine
