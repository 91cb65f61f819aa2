#pragma once
#include "sdk/EventAnalyticsSdk.h"

namespace sdk {

class AnalyticsLog;

// The event-analytics SDK's stand-in: every call becomes one record of the
// analytics log ({"type":"event","sdk":"events",...}, {"type":"sdk","sdk":"events","call":"initialize"}),
// whether or not the game initialised it.
class SimulatedEventAnalyticsSdk : public EventAnalyticsSdk {
 public:
  explicit SimulatedEventAnalyticsSdk(AnalyticsLog& log) : log_(log) {}

  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& name) override;
  void AddDesignEvent(const std::string& name) override;
  void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement) override;
  bool initialized() const { return initialized_; }

 private:
  AnalyticsLog& log_;
  bool initialized_ = false;
};

}  // namespace sdk
