#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Mesh.h"

namespace game {

class OnChangePosition;

// The ground as it is drawn: the ground outline minus the hole's opening,
// given to this object's MeshRenderer. Built like the physics mesh, but the
// opening follows the hole's world scale, so it closes when the avatar
// shrinks away on a fail (the physics outline follows the local scale).
class GroundView : public engine::Component {
  SINKHOLE_COMPONENT(GroundView)
 public:
  void LateUpdate() override;  // after tweens: this frame's scale is final

  // The opening's outline in the ground's 2D plane: the hole's outline path
  // scaled by `scale` and centred on (x, z) of `holePosition`.
  static void PlaceOutline(const std::vector<glm::vec2>& unitOutline, const glm::vec3& holePosition, float scale,
                           std::vector<glm::vec2>& out);

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

  static void Describe(engine::ComponentTypeBuilder<GroundView>&) {}

 private:
  void Rebuild(const OnChangePosition* hole);

  engine::Ref<OnChangePosition> hole_;
  std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
  bool built_ = false;
  bool builtWithHole_ = false;
  glm::vec3 builtPosition_{0.f};
  float builtScale_ = 0.f;
  std::vector<std::vector<glm::vec2>> paths_;  // reused between rebuilds
};

}  // namespace game
