#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/PolygonTriangulator.h"

namespace game {

class OnChangePosition;

// The ground as it is drawn: the ground outline minus the hole's opening,
// given to this object's MeshRenderer. Built like the physics mesh, but the
// opening follows the hole's world scale, so it closes when the avatar
// shrinks away on a fail (the physics outline follows the local scale).
//
// Given `outlines` it draws those shapes instead of the whole ground: flat paint
// (roads, paths, water) that keeps the opening clear where the hole meets it.
// It has no collider, so nothing stands on it or is swallowed with it.
class GroundView : public engine::Component {
  SINKHOLE_COMPONENT(GroundView)
 public:
  GroundView() { EnlistForDrawing(); }
  // Only for frames that are drawn, after the frame's tweens: the scale it reads is final,
  // and a hole dragged over several frames between two pictures is cut once.
  void PrepareToDraw() override;

  // The opening's outline in the ground's 2D plane: the hole's outline path
  // scaled by `scale` and centred on (x, z) of `holePosition`.
  static void PlaceOutline(const std::vector<glm::vec2>& unitOutline, const glm::vec3& holePosition, float scale,
                           std::vector<glm::vec2>& out);

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

  // Painted shapes in the ground plane (world x, z), either winding; none: the ground's own outline.
  std::vector<std::vector<glm::vec2>> outlines;

  static void Describe(engine::ComponentTypeBuilder<GroundView>& t) { t.Field("outlines", &GroundView::outlines); }

 private:
  void Rebuild(const OnChangePosition* hole);
  // The ground's outline, or each painted shape, as paths in the ground plane.
  void BaseShapes(std::vector<std::vector<glm::vec2>>& out) const;
  // Whether an opening of `scale` at `position` can reach the painted shape.
  bool Reaches(const std::vector<glm::vec2>& shape, const glm::vec3& position, float scale) const;
  bool ReachesAny(const glm::vec3& position, float scale) const;

  engine::Ref<OnChangePosition> hole_;
  std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
  bool built_ = false;
  bool builtWithHole_ = false;
  glm::vec3 builtPosition_{0.f};
  float builtScale_ = 0.f;
  std::vector<std::vector<glm::vec2>> shapes_, paths_;  // reused between rebuilds
  // Each painted shape triangulated whole, once: a rebuild only cuts the shapes the opening reaches.
  std::vector<engine::physics::FlatMesh> whole_;
  engine::physics::FlatMesh flat_;      // the latest cut shape, reused
  std::vector<glm::vec2> unitOutline_;  // the hole's outline at the latest rebuild
  float unitReach_ = 1.f;               // its farthest point from the centre
};

}  // namespace game
