/*
 * Keeps a polygon as a list of point paths, hands them out as copies or by reference, and
 * triangulates them into a mesh on request. Reads outside the list give an empty path, writes past
 * its end grow it, and writes to a negative index are dropped. Points stay in the collider's own
 * space until CreateMesh places them.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonTriangulator.h"

namespace engine {

void PolygonCollider2D::Awake() {
  // Inline paths win over the asset. The points are copied, so later path edits leave the shared
  // outline unchanged.
  if (outline && paths_.empty()) paths_.push_back(outline->points);
}

std::vector<glm::vec2> PolygonCollider2D::GetPath(int index) const {
  std::vector<glm::vec2> out;
  GetPath(index, out);
  return out;
}

void PolygonCollider2D::GetPath(int index, std::vector<glm::vec2>& out) const {
  out.clear();
  if (index < 0 || index >= pathCount()) return;
  out.assign(paths_[index].begin(), paths_[index].end());
}

const std::vector<glm::vec2>& PolygonCollider2D::Path(int index) const {
  static const std::vector<glm::vec2> none;
  return index < 0 || index >= pathCount() ? none : paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<glm::vec2>& points) {
  if (index < 0) return;
  if (index >= pathCount()) SetPathCount(index + 1);
  paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2>&& points) {
  if (index < 0) return;
  // Growing fills the gap with empty paths: setting index 3 when one path exists also creates 1
  // and 2.
  if (index >= pathCount()) SetPathCount(index + 1);
  paths_[index] = std::move(points);
}

std::shared_ptr<Mesh> PolygonCollider2D::CreateMesh(bool useBodyPosition, bool useBodyRotation) const {
  thread_local physics::FlatMesh flat;  // reused: the cut ground is rebuilt every step of a drag
  physics::TriangulatePaths(paths_, flat);
  auto mesh = std::make_shared<Mesh>();
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  const float angle = glm::radians(t.eulerAngles().z);
  const float c = std::cos(angle), s = std::sin(angle);
  mesh->vertices.reserve(flat.vertices.size());
  for (const glm::vec2& v : flat.vertices) {
    glm::vec2 q = v;
    // Rotation comes before the offset so that points turn about the object's origin; at 90
    // degrees (1, 0) becomes (0, 1).
    if (useBodyRotation) q = {c * q.x - s * q.y, s * q.x + c * q.y};
    if (useBodyPosition) q += glm::vec2(p.x, p.y);
    mesh->vertices.push_back({q.x, q.y, 0.f});
  }
  mesh->indices = flat.indices;
  return mesh;
}

}  // namespace engine
