#include "game/ads/AdsManager.h"

namespace game {

// The mediation SDK is not wired in yet: nothing is ever loaded, so nothing shows
// and no reward action runs.
void AdsManager::ShowRewardedAd(Rewarded) {}
void AdsManager::ShowInterstitial(const std::string&) {}

}  // namespace game
