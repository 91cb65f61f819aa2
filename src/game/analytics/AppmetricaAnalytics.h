#pragma once
#include <string>
#include <vector>

#include "sdk/RevenueAnalyticsSdk.h"

namespace sdk {
struct MediationEvent;
}

namespace game {

// The game's reporting layer over the revenue-analytics SDK: custom events with a
// JSON text, and the ad-revenue records of both ad networks. Without the SDK among
// the world's services every operation does nothing.
class AppmetricaAnalytics {
 public:
  // Which kind of ad paid; the numbers are fixed, other parts of the game pass them.
  enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };
  // The name of a custom event.
  enum class AnalyticsType { Extras = 0, GameData = 1 };

  // Nothing when `data` is empty; otherwise the event named after `type` with GetJsonFromParams(data).
  static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
  // ["a", "b", "c"] gives {"a":{"b":"c"}}, and ["LowMemory"] the JSON string "LowMemory".
  // Every element is written as a JSON string, escaped, so the text is always valid JSON.
  static std::string GetJsonFromParams(const std::vector<std::string>& data);
  static bool IsNullOrEmpty(const std::vector<std::string>& value) { return value.empty(); }
  static sdk::RevenueAnalyticsSdk::AdType GetAdType(AdFormat format);
  static const char* Name(AnalyticsType type);

  // A mediation impression: amount in USD, network and unit from the record; nothing without one.
  static void ReportRevenue_Applovin(const sdk::MediationEvent* maxAd, AdFormat format,
                                     const std::string& PlacementName = "");
  // A secondary-network impression of `revenue` dollars, always under the network name "Admob_Native".
  static void ReportRevenue_Admob(double revenue, AdFormat format, const std::string& adUnit,
                                  const std::string& PlacementName = "");
};

}  // namespace game
