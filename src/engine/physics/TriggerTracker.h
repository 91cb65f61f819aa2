#pragma once
#include <utility>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

// Turns the set of touching (trigger, other) pairs of each step into Enter/Stay/Exit
// events by comparing it with the previous step's set.
class TriggerTracker {
 public:
  using Pair = std::pair<ColliderId, ColliderId>;  // (trigger, other)

  // `touching` may be unsorted and hold duplicates. Appends the events in pair order.
  // Keeps `touching` and hands back the previous step's storage in it, to be reused.
  void Update(std::vector<Pair>& touching, std::vector<TriggerEvent>& events);
  void Update(std::vector<Pair>&& touching, std::vector<TriggerEvent>& events) { Update(touching, events); }
  // Drops the pairs of a collider that was removed or disabled, so they end without Exit.
  void Forget(ColliderId collider);

 private:
  std::vector<Pair> previous_;  // sorted, unique
};

}  // namespace engine::physics
