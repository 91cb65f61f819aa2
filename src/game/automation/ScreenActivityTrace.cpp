/*
 * Compares the scene's watched objects with those of the frame before and reports the differences.
 * EndOfFrame has Visit walk the whole tree under each living root, inactive children too, into a
 * fresh map, writes a record where that map departs from last_, and then makes it the new last_.
 */
#include "game/automation/ScreenActivityTrace.h"

#include <array>
#include <string_view>

#include "engine/automation/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

namespace {

// Object names that are part of the automation contract.
constexpr std::array<std::string_view, 24> kWatched{
    "TapScreen",         "inGameScreen", "winScreen",       "loseScreen",    "loseScreen_Special",  "SkinsScreen",
    "clickScreen",       "upgradeBtn",   "hole_UP_Btn",     "magnet_UP_Btn", "freeze_UP_Btn",       "adLoading",
    "NoNetworkDialogue", "ClaimButton",  "NoThanksButton",  "SkipButton",    "RewSkipButton",       "SkinsButton",
    "SoundToggle",       "MusicToggle",  "VibrationToggle", "PlayButton",    "PrivacyPolicyButton", "RetryButton"};

void Visit(engine::GameObject& object, std::map<std::string, bool>& now) {
  if (ScreenActivityTrace::IsWatched(object.name)) {
    // A new name is entered as false, and a further object of that name can raise the state but
    // not lower it.
    bool& active = now[object.name];
    active = active || object.activeInHierarchy();
  }
  for (engine::Transform* child : object.transform().children()) Visit(child->gameObject(), now);
}

}  // namespace

bool ScreenActivityTrace::IsWatched(const std::string& name) {
  for (std::string_view w : kWatched)
    if (name == w) return true;
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  return name.rfind("OnBoarding_", 0) == 0;
}

void ScreenActivityTrace::EndOfFrame() {
  engine::Trace* trace = world_.services().trace;
  // Nobody reads the records: no walk over the scene (a reader who comes later hears of every screen at once).
  if (!trace || (!trace->enabled() && !trace->observer)) return;
  std::map<std::string, bool> now;
  for (engine::GameObject* root : world_.RootObjects())
    if (!root->isDestroyed()) Visit(*root, now);
  auto report = [&](const std::string& name, bool active) {
    trace->Write("ui", {{"object", name}, {"active", active}});
  };
  for (const auto& [name, active] : now) {
    auto it = last_.find(name);
    const bool before = it != last_.end() && it->second;
    if (before != active) report(name, active);
  }
  // The loop above sees only names present now; a name whose last object went away while active is
  // reported here.
  for (const auto& [name, active] : last_)
    if (active && !now.count(name)) report(name, false);
  last_ = std::move(now);
}

}  // namespace game
