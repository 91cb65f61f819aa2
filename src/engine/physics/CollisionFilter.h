#pragma once
#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

// Which solid contacts may happen: the layer matrix and the ignored collider pairs.
// Plain ids only, so the Bullet callbacks can ask it cheaply every step.
class CollisionFilter {
 public:
  static constexpr int kLayerCount = 32;

  CollisionFilter();

  // Out-of-range layers are clamped into 0..31.
  static int ClampLayer(int layer);
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (rows_[ClampLayer(a)] >> ClampLayer(b)) & 1u; }

  // Returns whether anything changed.
  bool SetIgnored(ColliderId a, ColliderId b, bool ignore);
  bool IsIgnored(ColliderId a, ColliderId b) const;
  bool HasIgnoredPairs() const { return !ignored_.empty(); }
  // Drops every pair of a collider that no longer exists.
  void Forget(ColliderId collider);

 private:
  static uint64_t Key(ColliderId a, ColliderId b);

  std::array<uint32_t, kLayerCount> rows_;
  std::unordered_set<uint64_t> ignored_;
};

}  // namespace engine::physics
