#pragma once

namespace game {

// How many level templates the game has (Levels/Level_1 … Level_N); the design table makes one per row.
inline constexpr int kLevelCount = 60;

}  // namespace game
