/*
 * Turns ad revenue reports and custom events into analytics log records, with ad types written as
 * fixed words so that the log does not depend on enum numbers.
 */
#include "sdk/SimulatedRevenueAnalyticsSdk.h"

#include "sdk/AnalyticsLog.h"

namespace sdk {

const char* RevenueAnalyticsSdk::Name(AdType type) {
  switch (type) {
    case AdType::Banner:
      return "banner";
    case AdType::Mrec:
      return "mrec";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::Rewarded:
      return "rewarded";
    case AdType::Other:
      return "other";
    case AdType::Native:
      return "native";
  }
  // Reached only by a value outside the enum, which is then logged like AdType::Other.
  return "other";
}

void SimulatedRevenueAnalyticsSdk::ReportAdRevenue(const AdRevenue& r) {
  log_.Write("event", {{"sdk", "revenue"},
                       {"kind", "ad_revenue"},
                       {"amount", r.amount},
                       {"currency", r.currency},
                       {"ad_type", Name(r.adType)},
                       {"network", r.network},
                       {"unit_id", r.unitId}});
}

// The json text goes in as one string value and is not parsed here, so malformed input is still
// recorded.
void SimulatedRevenueAnalyticsSdk::ReportEvent(const std::string& name, const std::string& json) {
  log_.Write("event", {{"sdk", "revenue"}, {"kind", "custom"}, {"name", name}, {"json", json}});
}

}  // namespace sdk
