#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// Shows the onboarding panel of a level and remembers which were seen.
class OnBoaringManager : public engine::Component {
  SINKHOLE_COMPONENT(OnBoaringManager)
 public:
  // Marks the current panel as seen and hides the panels.
  void CloseOnBoaring() {}
  static void Describe(engine::ComponentTypeBuilder<OnBoaringManager>&) {}
};

}  // namespace game
