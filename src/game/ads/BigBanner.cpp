/*
 * Forwards show and hide requests to the MREC banner of AdsManager, and does nothing when kAdsStop
 * is 1 or no AdsManager instance exists.
 */
#include "game/ads/BigBanner.h"

#include "engine/settings/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void BigBanner::bannerBigBannerShow() {
  if (engine::Prefs::GetInt(keys::kAdsStop, 0) == 1) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowMRECBanner();
}

void BigBanner::bannerBigBannerHide() {
  if (engine::Prefs::GetInt(keys::kAdsStop, 0) == 1) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->HideMRECBanner();
}

}  // namespace game
