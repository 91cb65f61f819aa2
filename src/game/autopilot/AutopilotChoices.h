#pragma once

namespace game {

// What the autopilot does where a player has a choice.
enum class AutopilotChoices {
  Decline,  // moves on without a reward: "No thanks" on every result screen
  Random,   // presses any button a player could press there, drawn from the autopilot's random stream
};

}  // namespace game
