/*
 * Clamps each stored integer setting listed in keys::kStoredRanges to its own range, logging and
 * saving the values that had to change.
 */
#include "game/flow/StoredRanges.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void ClampStoredRanges(engine::SettingsStore& settings) {
  const auto all = settings.All();
  for (const auto& r : keys::kStoredRanges) {
    const auto it = all.find(r.key);
    // A key that was never stored stays absent, and a text value is left as it is, since the clamp
    // reads the integer member.
    if (it == all.end() || it->second.isText) continue;
    const long long stored = it->second.i;
    const long long kept = std::clamp<long long>(stored, r.least, r.most);
    if (kept == stored) continue;
    engine::Log::Write(std::string("settings: stored ") + r.key + " " + std::to_string(stored) + " is outside " +
                       std::to_string(r.least) + " to " + std::to_string(r.most) + "; playing with " +
                       std::to_string(kept));
    settings.SetInt(r.key, static_cast<int>(kept));
  }
}

}  // namespace game
