/*
 * Shows the panel of an id unless its Prefs flag is set; closing sets the flag for
 * curOnBoardingId, so ShowOnBoarding has to come first.
 */
#include "game/ui/OnBoaringManager.h"

#include "engine/core/GameObject.h"
#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void OnBoaringManager::ShowOnBoarding(int panel_Id) {
  if (engine::Prefs::GetInt(keys::OnBoardingKey(panel_Id), 0) == 1) return;
  // Set before the range check, so an id without a panel still becomes the current one.
  curOnBoardingId = panel_Id;
  if (panel_Id < 0 || panel_Id >= static_cast<int>(onBoardingPanels.size())) return;
  if (auto* panel = onBoardingPanels[panel_Id].get()) panel->SetActive(true);
}

void OnBoaringManager::CloseOnBoaring() {
  engine::Prefs::SetInt(keys::OnBoardingKey(curOnBoardingId), 1);
  for (auto& p : onBoardingPanels)
    if (auto* panel = p.get()) panel->SetActive(false);
}

}  // namespace game
