#pragma once
#include <cstdint>
#include <string>

#include "game/analytics/AppmetricaAnalytics.h"

namespace sdk {
struct MediationEvent;
}

namespace game {

// What every paid ad impression sends, to the analytics SDK ("ad_impression"), the
// attribution SDK and the revenue-analytics SDK, in each network's own order. The
// ad managers' revenue handlers call these; a missing SDK skips its report only.
class AdRevenueReport {
 public:
  // Dollars from a paid value in micros, divided in single precision and widened:
  // every report of one impression uses this same double (1500 gives 0.001500000013038516).
  static double FromMicros(int64_t micros);

  // A mediation impression record: analytics, attribution, revenue analytics. Nothing without a record.
  static void Mediation(const sdk::MediationEvent* impression, AppmetricaAnalytics::AdFormat format);
  // The secondary network's banner, interstitial and rewarded ad: attribution, analytics, revenue analytics.
  static void Secondary(double revenue, AppmetricaAnalytics::AdFormat format, const std::string& unitId);
  // The app-open ad: attribution, analytics, the running total of FirebaseManager, revenue analytics.
  static void AppOpen(double revenue, AppmetricaAnalytics::AdFormat format, const std::string& unitId);
};

}  // namespace game
