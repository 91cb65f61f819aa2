#pragma once
#include "sdk/AttributionSdk.h"

namespace sdk {

class AnalyticsLog;

// The attribution SDK's stand-in: every tracked revenue becomes one record of the
// analytics log ({"type":"event","sdk":"attribution",...}; network and unit only where set).
class SimulatedAttributionSdk : public AttributionSdk {
 public:
  explicit SimulatedAttributionSdk(AnalyticsLog& log) : log_(log) {}
  void TrackAdRevenue(const AdRevenue& revenue) override;

 private:
  AnalyticsLog& log_;
};

}  // namespace sdk
