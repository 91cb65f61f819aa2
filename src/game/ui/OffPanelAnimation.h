#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// Closes a panel with its closing animation, then hides it 0.5 s later.
class OffPanelAnimation : public engine::Component {
  SINKHOLE_COMPONENT(OffPanelAnimation)
 public:
  void OffPanel();
  void Off();

  static void Describe(engine::ComponentTypeBuilder<OffPanelAnimation>& t) {
    t.Method("OffPanel", &OffPanelAnimation::OffPanel).Method("Off", &OffPanelAnimation::Off);
  }
};

}  // namespace game
