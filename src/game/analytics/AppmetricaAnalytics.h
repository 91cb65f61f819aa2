#pragma once

namespace game {

// The revenue-analytics reporting layer; here the ad formats its reports name.
class AppmetricaAnalytics {
 public:
  enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };
};

}  // namespace game
