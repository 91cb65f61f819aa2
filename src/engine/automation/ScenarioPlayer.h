#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Scenario.h"

namespace engine {

class Input;
class Trace;

// Feeds a scenario's events into the input at the start of each frame: an
// event applies in the first frame whose clock is at least its t (within 1e-6).
class ScenarioPlayer {
 public:
  ScenarioPlayer(Scenario scenario, Input& input, Trace* trace);

  // Centres (engine pixels) of the active buttons matching a name or path
  // ending; the interface layer provides it. Without it no tap can hit.
  std::function<std::vector<glm::vec2>(const std::string&)> findButtons;
  // While it answers true (the game is paused), taps are traced as misses and press nothing.
  std::function<bool()> inputBlocked;
  // Events of kinds handled by other layers (devices, SDKs).
  std::function<void(const ScenarioEvent&)> onOtherEvent;

  void BeginFrame(double clock);

 private:
  Scenario scenario_;
  size_t next_ = 0;
  Input& input_;
  Trace* trace_;
  bool releaseTapNextFrame_ = false;
};

}  // namespace engine
