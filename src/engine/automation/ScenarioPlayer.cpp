/*
 * Replays a scenario through a cursor that only moves forward, so each event is applied at most
 * once. BeginFrame applies every event that is due, and a frame that comes late catches up on
 * several at once. A tap spans two frames: pressed in one, released at the start of the next.
 */
#include "engine/automation/ScenarioPlayer.h"

#include "engine/automation/Trace.h"
#include "engine/input/Input.h"

namespace engine {

ScenarioPlayer::ScenarioPlayer(Scenario scenario, Input& input, Trace* trace)
    : scenario_(std::move(scenario)), input_(input), trace_(trace) {}

void ScenarioPlayer::BeginFrame(double clock) {
  // Released before new events, so that a press due in this frame is not undone by the old tap.
  if (releaseTapNextFrame_) {
    input_.Release();
    releaseTapNextFrame_ = false;
  }
  // Stops at the first event not yet due: with times 2 then 1, the second waits until 2.
  while (next_ < scenario_.events.size() && scenario_.events[next_].t <= clock + 1e-6) {
    const ScenarioEvent& e = scenario_.events[next_++];
    switch (e.kind) {
      case ScenarioEvent::Kind::Press:
        input_.Press(input_.FromNormalized(e.position));
        break;
      case ScenarioEvent::Kind::Move:
        input_.Move(input_.FromNormalized(e.position));
        break;
      case ScenarioEvent::Kind::Release:
        input_.Release();
        break;
      case ScenarioEvent::Kind::Tap: {
        const bool blocked = inputBlocked && inputBlocked();
        const auto centres = findButtons && !blocked ? findButtons(e.object) : std::vector<glm::vec2>{};
        // A name matching several buttons is a miss, just like one matching none.
        if (centres.size() != 1) {
          if (trace_) trace_->Write("tap", {{"object", e.object}, {"hit", false}});
          break;
        }
        input_.Press(centres.front());
        releaseTapNextFrame_ = true;
        break;
      }
      case ScenarioEvent::Kind::Other:
        if (onOtherEvent) onOtherEvent(e);
        break;
    }
  }
}

}  // namespace engine
