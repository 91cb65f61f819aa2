#pragma once
#include "sdk/RevenueAnalyticsSdk.h"

namespace sdk {

class AnalyticsLog;

// The revenue-analytics SDK's stand-in: every report becomes one record of the
// analytics log ({"type":"event","sdk":"revenue","kind":"ad_revenue"|"custom",...}).
class SimulatedRevenueAnalyticsSdk : public RevenueAnalyticsSdk {
 public:
  explicit SimulatedRevenueAnalyticsSdk(AnalyticsLog& log) : log_(log) {}
  void ReportAdRevenue(const AdRevenue& revenue) override;
  void ReportEvent(const std::string& name, const std::string& json) override;

 private:
  AnalyticsLog& log_;
};

}  // namespace sdk
