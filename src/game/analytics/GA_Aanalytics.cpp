/*
 * Offers static calls for level progress, design events and ad events, and hands them to the
 * event-analytics SDK. The calls reach it through Events, which looks it up in the current world
 * each time, so nothing is stored and a call without a world or SDK is dropped. Progression and Ad
 * hold the null check for their groups; the public methods above them only choose the status,
 * action, ad type, network and placement.
 */
#include "game/analytics/GA_Aanalytics.h"

#include "engine/core/World.h"
#include "sdk/EventAnalyticsSdk.h"

namespace game {

namespace {
using Sdk = sdk::EventAnalyticsSdk;

// The current world's stand-in; its static callers have no component at hand.
Sdk* Events() {
  engine::World* world = engine::World::Current();
  return world ? world->services().events : nullptr;
}

void Progression(Sdk::ProgressionStatus status, const std::string& name) {
  if (Sdk* s = Events()) s->AddProgressionEvent(status, name);
}
void Ad(Sdk::AdAction action, Sdk::AdType type, const char* network, const std::string& placement) {
  if (Sdk* s = Events()) s->AddAdEvent(action, type, network, placement);
}
// Spelled as the dashboards expect it.
constexpr const char* kInterstitialPlacement = "Intersitial";
}  // namespace

void GA_Aanalytics::GA_LevelStartEvent(const std::string& level) {
  Progression(Sdk::ProgressionStatus::Start, level);
}
void GA_Aanalytics::GA_LevelCompleteEvent(const std::string& level) {
  Progression(Sdk::ProgressionStatus::Complete, level);
}
void GA_Aanalytics::GA_LevelFailEvent(const std::string& level) {
  Progression(Sdk::ProgressionStatus::Fail, level);
}
// The text reaches the SDK unchanged; RewSkip, for example, passes "Rew_Skip_" followed by the
// stored level.
void GA_Aanalytics::GA_CustomDesingEvent(const std::string& str) {
  if (Sdk* s = Events()) s->AddDesignEvent(str);
}
// The MAX and ADMOB variants differ in the network text alone and share the placement constant, so
// both networks report under the same spelling.
void GA_Aanalytics::GA_IntEvent_MAX() {
  Ad(Sdk::AdAction::Show, Sdk::AdType::Interstitial, "MAX", kInterstitialPlacement);
}
void GA_Aanalytics::GA_IntEvent_ADMOB() {
  Ad(Sdk::AdAction::Show, Sdk::AdType::Interstitial, "ADMOB", kInterstitialPlacement);
}
// Records that the video was shown, under a fixed placement; the reward itself is a separate event
// sent by GA_RewardOnWatchVideoMAX.
void GA_Aanalytics::GA_RewardedEventMAX() {
  Ad(Sdk::AdAction::Show, Sdk::AdType::RewardedVideo, "MAX", "Rewarded");
}
void GA_Aanalytics::GA_RewardedEventADMOB() {
  Ad(Sdk::AdAction::Show, Sdk::AdType::RewardedVideo, "ADMOB", "Rewarded");
}
// Here the placement is the caller's text, so rewards can be told apart by what was granted.
void GA_Aanalytics::GA_RewardOnWatchVideoMAX(const std::string& rew) {
  Ad(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "MAX", rew);
}
void GA_Aanalytics::GA_RewardOnWatchVideoADMOB(const std::string& rew) {
  Ad(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "ADMOB", rew);
}

}  // namespace game
