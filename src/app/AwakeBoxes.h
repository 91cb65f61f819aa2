#pragma once
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace app {

// 300 small boxes settled on a plain box ground 20 x 20, each step kept awake as near a moving
// hole: the physics a rebuild of the cut ground is weighed against.
struct AwakeBoxes {
  static constexpr float kHalf = 10.f;
  static constexpr float kStep = 0.02f;

  AwakeBoxes();
  // Wakes every box: resting but awake; asleep, a step would cost next to nothing.
  void WakeAll();
  // Seconds per step (the wake-up not counted), over `steps` steps.
  double SecondsPerStep(int steps);

  engine::physics::PhysicsWorld world;
  std::vector<engine::physics::ColliderId> boxes;
};

}  // namespace app
