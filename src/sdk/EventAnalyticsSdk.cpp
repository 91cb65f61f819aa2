/*
 * Gives the event analytics enums their fixed lower-case texts, with words joined by underscores,
 * as in "rewarded_video".
 */
#include "sdk/EventAnalyticsSdk.h"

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
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new enumerator lacks a case; the result is empty text, not null.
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

}  // namespace sdk
