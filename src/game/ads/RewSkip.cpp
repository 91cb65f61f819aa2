/*
 * Grants the level skip: CallRewardedVideoAd passes VideoWatches to AdsManager as the reward
 * action, or runs it directly in test mode.
 */
#include "game/ads/RewSkip.h"

#include <string>

#include "engine/settings/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void RewSkip::CallRewardedVideoAd() {
  if (isTest) {
    VideoWatches();
    return;
  }
  AdsManager::RequestRewarded(Rewarded(*this, &RewSkip::VideoWatches));
}

void RewSkip::VideoWatches() {
  // The event carries the stored level, for example Rew_Skip_7 when kLevel holds 7.
  GA_Aanalytics::GA_CustomDesingEvent("Rew_Skip_" + std::to_string(engine::Prefs::GetInt(keys::kLevel, 0)));
  if (GameManager* gm = GameManager::Instance()) gm->NextLevel();
}

}  // namespace game
