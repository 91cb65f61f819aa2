#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace app {

// The game's bodies as they stand at one moment (placements, velocities, sleep, ignored
// pairs) copied into a physics world of their own, for the benchmarks to step beside the
// game. With `plainGround` the cut ground is left out and every body stands on the plain
// ground, hole or not.
struct PhysicsCopy {
  PhysicsCopy(engine::World& game, bool plainGround);

  // Seconds inside Bullet for one step.
  double TimedStep(float dt);

  engine::physics::PhysicsWorld world;
  std::vector<engine::physics::BodyId> dynamicBodies;  // in the copy
  int colliders = 0;
};

}  // namespace app
