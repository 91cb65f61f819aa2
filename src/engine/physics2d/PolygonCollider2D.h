#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics2d/Outline2D.h"

namespace engine {

// A flat polygon shape in its object's x-y plane with several paths: path 0
// is the outline, later paths are holes cut out of it.
class PolygonCollider2D : public Component {
  SINKHOLE_COMPONENT(PolygonCollider2D)
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count) { paths_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  // A fresh copy of a path, in the collider's own space.
  std::vector<glm::vec2> GetPath(int index) const;
  void SetPath(int index, std::vector<glm::vec2>&& points);
  // Copies into the path's own storage (no allocation once it is large enough).
  void SetPath(int index, const std::vector<glm::vec2>& points);
  // Writes `out` with a copy of the path (no allocation once `out` is large enough).
  void GetPath(int index, std::vector<glm::vec2>& out) const;
  // The path itself, for reading (empty past the last one); valid until the paths change.
  const std::vector<glm::vec2>& Path(int index) const;

  // A flat triangulation of the shape (outline minus holes), the points
  // placed by the object's position and z rotation when asked.
  std::shared_ptr<Mesh> CreateMesh(bool useBodyPosition, bool useBodyRotation) const;

  // Content may give the paths inline, or path 0 as an outline asset.
  std::shared_ptr<Outline2D> outline;
  void Awake() override;

  static void Describe(ComponentTypeBuilder<PolygonCollider2D>& t) {
    t.Field("paths", &PolygonCollider2D::paths_).Field("outline", &PolygonCollider2D::outline);
  }

 private:
  std::vector<std::vector<glm::vec2>> paths_;
};

}  // namespace engine
