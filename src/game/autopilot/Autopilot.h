#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
class Input;
}  // namespace engine

namespace game {

class Collectables;

// A built-in player that steers only through the pointer, as a person would:
// it presses on the hole, drags toward objects that fit the hole, steers
// around negative-point objects, and lifts the finger while the interface
// blocks input. It never writes the hole's position itself.
class Autopilot {
 public:
  Autopilot(engine::World& world, engine::Input& input) : world_(world), input_(input) {}
  // Decides this frame's pointer action; call before the world's frame.
  void BeginFrame(double clock);

 private:
  Collectables* ChooseTarget(const glm::vec3& holePosition, float holeRadius) const;
  glm::vec3 AvoidNegatives(const glm::vec3& from, glm::vec3 goal, float holeRadius) const;

  static constexpr double kReactionSeconds = 0.5;
  static constexpr double kGiveUpSeconds = 5.0;

  engine::World& world_;
  engine::Input& input_;
  engine::Ref<Collectables> target_;
  double targetSince_ = 0.0;
  bool pressed_ = false;
  std::vector<engine::Ref<Collectables>> givenUp_;
};

}  // namespace game
