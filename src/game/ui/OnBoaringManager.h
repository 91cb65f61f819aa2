#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Shows one tutorial panel per onboarding level until the player has seen it once.
class OnBoaringManager : public engine::Component {
  SINKHOLE_COMPONENT(OnBoaringManager)
 public:
  int curOnBoardingId = 0;
  std::vector<engine::Ref<engine::GameObject>> onBoardingPanels;

  void ShowOnBoarding(int panel_Id);
  // Marks the current panel as seen and hides the panels.
  void CloseOnBoaring();

  static void Describe(engine::ComponentTypeBuilder<OnBoaringManager>& t) {
    t.Field("onBoardingPanels", &OnBoaringManager::onBoardingPanels)
        .Method("CloseOnBoaring", &OnBoaringManager::CloseOnBoaring);
  }
};

}  // namespace game
