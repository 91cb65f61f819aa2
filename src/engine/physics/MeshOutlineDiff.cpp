/*
 * Finds where a mesh's outline changed by comparing exact vertex positions. Both meshes are
 * reduced to their boundary edges, the edges found in only one of them are joined into runs at
 * shared endpoints, and each run yields one bounding box. Nothing is kept between calls.
 */
#include "engine/physics/MeshOutlineDiff.h"

#include <map>
#include <numeric>
#include <tuple>
#include <utility>

namespace engine::physics {
namespace {

using Point = std::tuple<float, float, float>;
using Edge = std::pair<Point, Point>;  // endpoints in ascending order, so both directions match

Point ToPoint(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Edges used by exactly one triangle; triangles with out-of-range indices are skipped.
std::map<Edge, int> BoundaryEdges(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
  std::map<Edge, int> uses;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size()) continue;
    for (int e = 0; e < 3; ++e) {
      Point a = ToPoint(vertices[indices[t + e]]);
      Point b = ToPoint(vertices[indices[t + (e + 1) % 3]]);
      // With two corners at one position the other two edges coincide and count twice, so a lone
      // collapsed triangle adds no outline.
      if (a == b) continue;
      if (b < a) std::swap(a, b);
      ++uses[{a, b}];
    }
  }
  // A square of two triangles has five distinct edges; the diagonal is counted twice and goes,
  // leaving the four sides.
  std::erase_if(uses, [](const auto& entry) { return entry.second != 1; });
  return uses;
}

glm::vec3 ToVec(const Point& p) { return {std::get<0>(p), std::get<1>(p), std::get<2>(p)}; }

}  // namespace

std::vector<Aabb> ChangedOutlineRegions(const std::vector<glm::vec3>& oldVertices,
                                        const std::vector<uint32_t>& oldIndices,
                                        const std::vector<glm::vec3>& newVertices,
                                        const std::vector<uint32_t>& newIndices) {
  const std::map<Edge, int> before = BoundaryEdges(oldVertices, oldIndices);
  const std::map<Edge, int> after = BoundaryEdges(newVertices, newIndices);

  std::vector<Edge> changed;
  for (const auto& [edge, uses] : before)
    if (!after.count(edge)) changed.push_back(edge);
  for (const auto& [edge, uses] : after)
    if (!before.count(edge)) changed.push_back(edge);

  // Group the changed edges into runs joined at shared endpoints (union-find over endpoints).
  std::map<Point, size_t> pointIndex;
  for (const Edge& e : changed) {
    // A point already present keeps its index, so indices run from 0 without gaps, as the parent
    // array needs.
    pointIndex.emplace(e.first, pointIndex.size());
    pointIndex.emplace(e.second, pointIndex.size());
  }
  std::vector<size_t> parent(pointIndex.size());
  std::iota(parent.begin(), parent.end(), size_t{0});
  // Each pass points i at its grandparent, which shortens the chain for later lookups.
  auto find = [&parent](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (const Edge& e : changed) parent[find(pointIndex[e.first])] = find(pointIndex[e.second]);

  std::map<size_t, Aabb> boxes;  // keyed by run, so the output order is fixed
  for (const auto& [point, index] : pointIndex) {
    const glm::vec3 p = ToVec(point);
    // The first point of a run opens its box with min equal to max; later points only widen it.
    auto [it, added] = boxes.try_emplace(find(index), Aabb{p, p});
    if (!added) {
      it->second.min = glm::min(it->second.min, p);
      it->second.max = glm::max(it->second.max, p);
    }
  }
  std::vector<Aabb> result;
  for (const auto& [run, box] : boxes) result.push_back(box);
  return result;
}

}  // namespace engine::physics
