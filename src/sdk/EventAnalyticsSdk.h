#pragma once
#include <string>

namespace engine {
class Trace;
}

namespace sdk {

// Stand-in for the event-analytics SDK (progression, design and ad events).
// It records every call to the trace, whether or not the game initialised it.
class EventAnalyticsSdk {
 public:
  enum class ProgressionStatus { Start, Complete, Fail };
  enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
  enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

  explicit EventAnalyticsSdk(engine::Trace* trace) : trace_(trace) {}

  void Initialize();
  bool initialized() const { return initialized_; }
  void AddProgressionEvent(ProgressionStatus status, const std::string& name);
  void AddDesignEvent(const std::string& name);
  void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement);

  static const char* Name(ProgressionStatus s);
  static const char* Name(AdAction a);
  static const char* Name(AdType t);

 private:
  engine::Trace* trace_;
  bool initialized_ = false;
};

}  // namespace sdk
