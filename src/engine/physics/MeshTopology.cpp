#include "engine/physics/MeshTopology.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>

namespace engine::physics {
namespace {

MeshTopology::Point ToPoint(const glm::vec3& v) {
  // Adding zero turns -0 into +0, so equal positions always have equal bits.
  return {std::bit_cast<uint32_t>(v.x + 0.f), std::bit_cast<uint32_t>(v.y + 0.f), std::bit_cast<uint32_t>(v.z + 0.f)};
}

glm::vec3 ToVec(const MeshTopology::Point& p) {
  return {std::bit_cast<float>(p[0]), std::bit_cast<float>(p[1]), std::bit_cast<float>(p[2])};
}

MeshTopology::Point First(const MeshTopology::Edge& e) {
  return {e[0], e[1], e[2]};
}
MeshTopology::Point Second(const MeshTopology::Edge& e) {
  return {e[3], e[4], e[5]};
}

}  // namespace

MeshTopology::MeshTopology(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
  // Work lists kept from one rebuild to the next (the cut ground is rebuilt every step of a drag).
  thread_local std::vector<std::pair<Point, uint32_t>> byPosition;  // (position, vertex)
  thread_local std::vector<Point> points;                           // distinct positions, sorted
  thread_local std::vector<uint32_t> pointOf;                       // per vertex, into points
  thread_local std::vector<std::pair<uint64_t, uint32_t>> edges;    // (edge key, triangle)
  thread_local std::vector<uint32_t> fill;                          // per triangle, its next free neighbour slot
  // Positions numbered in their sorted order, so an edge is one number whose order is its endpoints' order.
  byPosition.clear();
  for (uint32_t v = 0; v < vertices.size(); ++v) byPosition.emplace_back(ToPoint(vertices[v]), v);
  std::sort(byPosition.begin(), byPosition.end());
  points.clear();
  pointOf.resize(vertices.size());
  for (const auto& [point, vertex] : byPosition) {
    if (points.empty() || points.back() != point) points.push_back(point);
    pointOf[vertex] = static_cast<uint32_t>(points.size() - 1);
  }
  edges.clear();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (size_t e = 0; e < 3; ++e) {
      uint64_t a = pointOf[indices[t + e]], b = pointOf[indices[t + (e + 1) % 3]];
      if (b < a) std::swap(a, b);
      edges.emplace_back(a << 32 | b, static_cast<uint32_t>(t / 3));
    }
  }
  std::sort(edges.begin(), edges.end());
  const uint32_t triangles = static_cast<uint32_t>(indices.size() / 3);
  firstNeighbour_.assign(triangles + 1, 0);
  outline_.reserve(triangles + 2);  // a flat polygon's outline: one edge per corner, two corners more than triangles
  for (size_t i = 0; i < edges.size();) {
    size_t j = i + 1;
    while (j < edges.size() && edges[j].first == edges[i].first) ++j;
    if (j - i == 1) {
      const Point& a = points[edges[i].first >> 32];
      const Point& b = points[edges[i].first & 0xffffffffu];
      outline_.push_back({a[0], a[1], a[2], b[0], b[1], b[2]});
    }
    for (size_t a = i; a < j; ++a) firstNeighbour_[edges[a].second + 1] += static_cast<uint32_t>(j - i - 1);
    i = j;
  }
  // Each triangle's neighbours in one run, ascending: counted above, placed here, then each short run sorted.
  for (uint32_t t = 0; t < triangles; ++t) firstNeighbour_[t + 1] += firstNeighbour_[t];
  neighbours_.resize(firstNeighbour_[triangles]);
  fill.assign(firstNeighbour_.begin(), firstNeighbour_.end() - 1);
  for (size_t i = 0; i < edges.size();) {
    size_t j = i + 1;
    while (j < edges.size() && edges[j].first == edges[i].first) ++j;
    for (size_t a = i; a < j; ++a)
      for (size_t b = i; b < j; ++b)
        if (a != b) neighbours_[fill[edges[a].second]++] = edges[b].second;
    i = j;
  }
  for (uint32_t t = 0; t < triangles; ++t)
    std::sort(neighbours_.begin() + firstNeighbour_[t], neighbours_.begin() + firstNeighbour_[t + 1]);
}

std::span<const uint32_t> MeshTopology::Neighbours(uint32_t triangle) const {
  if (triangle + 1 >= firstNeighbour_.size()) return {};
  return std::span<const uint32_t>(neighbours_)
      .subspan(firstNeighbour_[triangle], firstNeighbour_[triangle + 1] - firstNeighbour_[triangle]);
}

std::vector<Aabb> ChangedOutlineRegions(const MeshTopology& before, const MeshTopology& after) {
  // Work lists kept from one rebuild to the next.
  thread_local std::vector<MeshTopology::Edge> changed;
  thread_local std::vector<std::pair<MeshTopology::Point, uint32_t>> ends;  // (endpoint, changed edge)
  thread_local std::vector<uint32_t> parent, boxOfRoot;
  changed.clear();
  ends.clear();
  std::set_symmetric_difference(before.outline().begin(), before.outline().end(), after.outline().begin(),
                                after.outline().end(), std::back_inserter(changed));
  if (changed.empty()) return {};

  // Group the changed edges into runs joined at shared endpoints: union-find over the edges,
  // joining the edges of each endpoint found in the sorted list of ends.
  for (uint32_t e = 0; e < changed.size(); ++e) {
    ends.emplace_back(First(changed[e]), e);
    ends.emplace_back(Second(changed[e]), e);
  }
  std::sort(ends.begin(), ends.end());
  parent.resize(changed.size());
  std::iota(parent.begin(), parent.end(), uint32_t{0});
  auto root = [](uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (size_t i = 1; i < ends.size(); ++i)
    if (ends[i].first == ends[i - 1].first) parent[root(ends[i].second)] = root(ends[i - 1].second);

  // One box per run, in the order of each run's smallest point, so the output order is fixed.
  std::vector<Aabb> boxes;
  boxOfRoot.assign(changed.size(), UINT32_MAX);
  for (const auto& [point, edge] : ends) {
    const glm::vec3 p = ToVec(point);
    uint32_t& box = boxOfRoot[root(edge)];
    if (box == UINT32_MAX) {
      box = static_cast<uint32_t>(boxes.size());
      boxes.push_back({p, p});
    } else {
      boxes[box].min = glm::min(boxes[box].min, p);
      boxes[box].max = glm::max(boxes[box].max, p);
    }
  }
  return boxes;
}

}  // namespace engine::physics
