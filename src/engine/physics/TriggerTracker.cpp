/*
 * Compares each step's touching pairs with the previous step's in one linear pass, then keeps the
 * new set for the next call.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace engine::physics {

void TriggerTracker::Update(std::vector<Pair>& touching, std::vector<TriggerEvent>& events) {
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

  // Merge walk over both sorted sets, so events come out in pair order.
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < touching.size()) {
    // Previous (1,2), (1,5) against touching (1,5), (3,4) gives Exit (1,2), Stay (1,5), Enter
    // (3,4).
    if (j == touching.size() || (i < previous_.size() && previous_[i] < touching[j])) {
      events.push_back({TriggerEvent::Exit, previous_[i].first, previous_[i].second});
      ++i;
    } else if (i == previous_.size() || touching[j] < previous_[i]) {
      events.push_back({TriggerEvent::Enter, touching[j].first, touching[j].second});
      ++j;
    } else {
      events.push_back({TriggerEvent::Stay, touching[j].first, touching[j].second});
      ++i;
      ++j;
    }
  }
  std::swap(previous_, touching);
  touching.clear();
}

void TriggerTracker::Forget(ColliderId collider) {
  // Erasing keeps the order the merge relies on; a forgotten pair that touches again comes back as
  // Enter.
  std::erase_if(previous_, [collider](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace engine::physics
