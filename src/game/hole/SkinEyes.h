#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A skin's own touch to the hole's eyes (lashes, brows, shades): each look is
// kept on its eye, which the avatar moves about as the hole is dragged.
class SkinEyes : public engine::Component {
  SINKHOLE_COMPONENT(SkinEyes)
 public:
  std::vector<engine::Ref<engine::Transform>> eyes;
  std::vector<engine::Ref<engine::Transform>> looks;  // one per eye, in the same order

  void LateUpdate() override;

  static void Describe(engine::ComponentTypeBuilder<SkinEyes>& t) {
    t.Field("eyes", &SkinEyes::eyes).Field("looks", &SkinEyes::looks);
  }
};

}  // namespace game
