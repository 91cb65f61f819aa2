#include "sdk/EventAnalyticsSdk.h"

#include "engine/automation/Trace.h"

namespace sdk {

const char* EventAnalyticsSdk::Name(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "";
}

const char* EventAnalyticsSdk::Name(AdAction a) {
  switch (a) {
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failed_show";
    case AdAction::RewardReceived:
      return "reward_received";
  }
  return "";
}

const char* EventAnalyticsSdk::Name(AdType t) {
  switch (t) {
    case AdType::Video:
      return "video";
    case AdType::RewardedVideo:
      return "rewarded_video";
    case AdType::Playable:
      return "playable";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::OfferWall:
      return "offer_wall";
    case AdType::Banner:
      return "banner";
  }
  return "";
}

void EventAnalyticsSdk::Initialize() {
  initialized_ = true;
  if (trace_) trace_->Write("sdk", {{"sdk", "events"}, {"call", "initialize"}});
}

void EventAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& name) {
  if (trace_)
    trace_->Write("event", {{"sdk", "events"}, {"kind", "progression"}, {"status", Name(status)}, {"name", name}});
}

void EventAnalyticsSdk::AddDesignEvent(const std::string& name) {
  if (trace_) trace_->Write("event", {{"sdk", "events"}, {"kind", "design"}, {"name", name}});
}

void EventAnalyticsSdk::AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                                   const std::string& placement) {
  if (trace_)
    trace_->Write("event", {{"sdk", "events"},
                            {"kind", "ad"},
                            {"action", Name(action)},
                            {"ad_type", Name(type)},
                            {"ad_sdk", adSdkName},
                            {"placement", placement}});
}

}  // namespace sdk
