/*
 * Provides a steady physics load to weigh other costs against. The constructor lets the boxes
 * settle; SecondsPerStep then wakes them before each step and times the step alone.
 */
#include "app/AwakeBoxes.h"

#include <chrono>

namespace app {

using engine::physics::BodyDesc;
using engine::physics::BodyType;
using engine::physics::ShapeDesc;

AwakeBoxes::AwakeBoxes() {
  BodyDesc groundDesc;
  groundDesc.position = {0, -0.5f, 0};
  ShapeDesc groundShape;
  groundShape.halfExtents = {kHalf, 0.5f, kHalf};
  world.AddCollider(world.CreateBody(groundDesc), groundShape, false);
  ShapeDesc boxShape;
  boxShape.halfExtents = glm::vec3(0.15f);
  for (int i = 0; i < 300; ++i) {
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    // Fifteen rows of twenty: the last box sits at x = 7.2, z = 5.2, still on the ground. A height
    // of 0.15, the half extent, starts each one resting on the top at y = 0.
    desc.position = {-8.f + 0.8f * float(i % 20), 0.15f, -6.f + 0.8f * float(i / 20)};
    boxes.push_back(world.AddCollider(world.CreateBody(desc), boxShape, false));
  }
  for (int i = 0; i < 100; ++i) world.Step(kStep);  // settle
}

void AwakeBoxes::WakeAll() {
  world.WakeBodiesInBox({-kHalf, -1, -kHalf}, {kHalf, 1, kHalf});
}

double AwakeBoxes::SecondsPerStep(int steps) {
  using Clock = std::chrono::steady_clock;
  double total = 0.0;
  for (int i = 0; i < steps; ++i) {
    WakeAll();
    const auto start = Clock::now();
    world.Step(kStep);
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return total / steps;
}

}  // namespace app
