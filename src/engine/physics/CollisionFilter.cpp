/*
 * Holds the layer matrix as one 32-bit row per layer and the ignored pairs as a set of 64-bit
 * keys, both independent of argument order.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

namespace engine::physics {

CollisionFilter::CollisionFilter() {
  rows_.fill(0xFFFFFFFFu);
}

int CollisionFilter::ClampLayer(int layer) {
  return std::clamp(layer, 0, kLayerCount - 1);
}

void CollisionFilter::SetLayersCollide(int a, int b, bool collide) {
  a = ClampLayer(a);
  b = ClampLayer(b);
  if (collide) {
    // Both rows change so the matrix stays symmetric: for layers 1 and 3, row 1 gets bit 3 and row
    // 3 gets bit 1.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

uint64_t CollisionFilter::Key(ColliderId a, ColliderId b) {
  if (a > b) std::swap(a, b);  // one entry serves both directions
  // The smaller id fills the high half: 7 and 2 give 0x0000000200000007.
  return (uint64_t{a} << 32) | b;
}

bool CollisionFilter::SetIgnored(ColliderId a, ColliderId b, bool ignore) {
  if (a == b) return false;
  if (ignore) return ignored_.insert(Key(a, b)).second;
  return ignored_.erase(Key(a, b)) > 0;
}

bool CollisionFilter::IsIgnored(ColliderId a, ColliderId b) const {
  return !ignored_.empty() && ignored_.count(Key(a, b)) > 0;
}

void CollisionFilter::Forget(ColliderId collider) {
  std::erase_if(ignored_, [collider](uint64_t key) {
    return static_cast<ColliderId>(key >> 32) == collider || static_cast<ColliderId>(key) == collider;
  });
}

}  // namespace engine::physics
