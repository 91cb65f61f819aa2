#pragma once
#include <string>

namespace game {

// The game's reporting layer over the event-analytics SDK: each operation
// sends exactly one event; without the SDK among the world's services it does nothing.
class GA_Aanalytics {
 public:
  static void GA_LevelStartEvent(const std::string& level);
  static void GA_LevelCompleteEvent(const std::string& level);
  static void GA_LevelFailEvent(const std::string& level);
  static void GA_CustomDesingEvent(const std::string& str);
  static void GA_IntEvent_MAX();
  static void GA_IntEvent_ADMOB();
  static void GA_RewardedEventMAX();
  static void GA_RewardedEventADMOB();
  static void GA_RewardOnWatchVideoMAX(const std::string& rew);
  static void GA_RewardOnWatchVideoADMOB(const std::string& rew);
};

}  // namespace game
