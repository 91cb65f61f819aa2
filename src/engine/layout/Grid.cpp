#include "engine/layout/Grid.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kSqrt3 = 1.7320508075688772f;

// XZY swaps the second and third axes, so it is its own inverse.
glm::vec3 Swizzle(const glm::vec3& v, Grid::CellSwizzle s) {
  return s == Grid::CellSwizzle::XZY ? glm::vec3(v.x, v.z, v.y) : v;
}

int LayerOf(float z, float stride) {
  return stride > 0.f ? static_cast<int>(std::floor(z / stride + 0.5f)) : 0;
}

// The hexagon around a point, found on the regular lattice of corner radius 1
// (the cell scaled to sqrt 3 by 2): rounding cube coordinates picks the
// nearest centre there, which is exactly the hexagon containing the point.
glm::ivec2 HexagonOf(glm::vec2 p, glm::vec2 stride) {
  const float u = p.x / stride.x * kSqrt3, v = p.y / stride.y * 2.f;
  const float q = u / kSqrt3 - v / 3.f, r = v * 2.f / 3.f, s = -q - r;
  float rq = std::round(q), rr = std::round(r);
  const float rs = std::round(s);
  const float dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
  if (dq > dr && dq > ds)
    rq = -rr - rs;
  else if (dr > ds)
    rr = -rq - rs;
  const int row = static_cast<int>(rr);
  const int column = static_cast<int>(rq) + (row - (row & 1)) / 2;  // axial to offset rows
  return {column, row};
}

}  // namespace

glm::ivec3 Grid::LocalToCell(const glm::vec3& local) const {
  const glm::vec3 p = Swizzle(local, cellSwizzle);
  const glm::vec3 stride = cellSize + cellGap;
  const int layer = LayerOf(p.z, stride.z);
  if (cellLayout == CellLayout::Hexagon) {
    const glm::ivec2 cell = HexagonOf({p.x, p.y}, {stride.x, stride.y});
    return {cell.x, cell.y, layer};
  }
  return {static_cast<int>(std::floor(p.x / stride.x)), static_cast<int>(std::floor(p.y / stride.y)), layer};
}

glm::vec3 Grid::GetCellCenterLocal(const glm::ivec3& cell) const {
  const glm::vec3 stride = cellSize + cellGap;
  const float layer = static_cast<float>(cell.z) * stride.z;
  glm::vec3 centre;
  if (cellLayout == CellLayout::Hexagon) {
    const float shift = (cell.y & 1) ? 0.5f : 0.f;
    centre = {(static_cast<float>(cell.x) + shift) * stride.x, static_cast<float>(cell.y) * 0.75f * stride.y, layer};
  } else {
    centre = {static_cast<float>(cell.x) * stride.x + cellSize.x * 0.5f,
              static_cast<float>(cell.y) * stride.y + cellSize.y * 0.5f, layer};
  }
  return Swizzle(centre, cellSwizzle);
}

glm::ivec3 Grid::WorldToCell(const glm::vec3& world) const {
  return LocalToCell(transform().InverseTransformPoint(world));
}

glm::vec3 Grid::GetCellCenterWorld(const glm::ivec3& cell) const {
  return transform().TransformPoint(GetCellCenterLocal(cell));
}

}  // namespace engine
