#pragma once
#include "engine/core/Random.h"
#include "sdk/SdkRandomStream.h"

namespace game {

// The game's random streams by name. GameApp names them in this order before the first
// draw, which fixes each one's draws for a seed (see engine::Random).
inline constexpr const char* kLevelStream = "level";           // which template a replay draws
inline constexpr const char* kGameplayStream = "gameplay";     // what a swallow sounds like, …
inline constexpr const char* kCosmeticStream = "cosmetic";     // colours, idles, shakes, praise words
inline constexpr const char* kAutopilotStream = "autopilot";   // kept for the autopilot
inline constexpr const char* kSdkStream = sdk::kRandomStream;  // kept for the SDK stand-ins

inline void NameRandomStreams(engine::Random& random) {
  for (const char* name : {kLevelStream, kGameplayStream, kCosmeticStream, kAutopilotStream, kSdkStream})
    random.Stream(name);
}

}  // namespace game
