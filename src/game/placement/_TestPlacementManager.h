#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/layout/Grid.h"

namespace game {

// A tile-placement tester: the preview follows the grid cell under the
// pointer, and each click adds a tile there as a child of this object.
class _TestPlacementManager : public engine::Component {
  SINKHOLE_COMPONENT(_TestPlacementManager)
 public:
  engine::Ref<engine::Grid> m_hexGrid;
  std::string m_hexLandPrefab;  // resource path of the tile template
  int m_groundMask = 0;         // one bit per layer the pointer ray may hit
  engine::Ref<engine::GameObject> m_hexPreview;

  void Update() override;

  static void Describe(engine::ComponentTypeBuilder<_TestPlacementManager>& t);

 private:
  void PlaceTile(const glm::vec3& centre);
};

}  // namespace game
