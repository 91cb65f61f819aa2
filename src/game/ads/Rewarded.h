#pragma once
#include <functional>

namespace game {
// A reward action: run once per reward event, never on an early close or a failure.
using Rewarded = std::function<void()>;
}  // namespace game
