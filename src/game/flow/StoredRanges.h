#pragma once

namespace engine {
class SettingsStore;
}

namespace game {

// Brings a stored Level or coin balance from outside its range (another tool's write, an
// older build's overflow) back into it, stores that, and says so in one line each.
void ClampStoredRanges(engine::SettingsStore& settings);

}  // namespace game
