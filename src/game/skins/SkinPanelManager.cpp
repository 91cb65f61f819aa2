/*
 * Fills the skins screen from stored state: the coin total from GameStats and the chosen skin's
 * index from Prefs. UpdateSkinsData does the whole refresh; it runs when the panel is enabled,
 * after a coin reward and from UIManager::SelectSkin. Nothing is polled, so code that changes
 * coins or ownership while the screen is open has to call it.
 */
#include "game/skins/SkinPanelManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void SkinPanelManager::Describe(engine::ComponentTypeBuilder<SkinPanelManager>& t) {
  t.Field("skinBtns", &SkinPanelManager::skinBtns)
      .Field("activeSkinImage", &SkinPanelManager::activeSkinImage)
      .Field("skinSprites", &SkinPanelManager::skinSprites)
      .Field("totalCoinsTxt", &SkinPanelManager::totalCoinsTxt)
      .Field("outOfCoinsObj", &SkinPanelManager::outOfCoinsObj)
      .Method("UpdateSkinsData", &SkinPanelManager::UpdateSkinsData)
      .Method("OnClickAddCoins", &SkinPanelManager::OnClickAddCoins)
      .Method("CoinsAdded", &SkinPanelManager::CoinsAdded)
      .Method("CloseOutOfCoinAnim", &SkinPanelManager::CloseOutOfCoinAnim);
}

void SkinPanelManager::OnEnable() {
  UpdateSkinsData();
}

void SkinPanelManager::UpdateSkinsData() {
  if (auto* total = totalCoinsTxt.get()) total->text = std::to_string(GameStats::instance().GetCoins());
  for (const auto& b : skinBtns)
    if (SkinButton* button = b.get()) button->UpdateStatus();
  const int skin = engine::Prefs::GetInt(keys::kSkin, 0);
  // An index outside skinSprites leaves the previous picture in place; with 5 sprites only 0 to 4
  // are accepted.
  if (auto* preview = activeSkinImage.get(); preview && skin >= 0 && skin < static_cast<int>(skinSprites.size()))
    preview->sprite = skinSprites[skin];
}

void SkinPanelManager::OnClickAddCoins() {
  // The coins are added in the reward callback, not when the video is requested.
  AdsManager::RequestRewarded(Rewarded(*this, &SkinPanelManager::CoinsAdded));
}

void SkinPanelManager::CoinsAdded() {
  GameStats::instance().AddCoins(kCoinsOffer);
  UpdateSkinsData();
}

void SkinPanelManager::CloseOutOfCoinAnim() {
  if (auto* notice = outOfCoinsObj.get())
    if (auto* animator = notice->GetComponent<engine::Animator>()) {
      // Disabled before the rebind, so the notice is reset without its appear animation starting
      // again; SkinButton::OnClicked enables it for the next showing.
      animator->SetEnabled(false);
      animator->Rebind();
    }
}

}  // namespace game
