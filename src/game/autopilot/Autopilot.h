#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace engine {
class World;
class Input;
}  // namespace engine

namespace game {

class Collectables;

// A built-in player that uses only the pointer, as a person would: it taps
// through the consent, tap-to-play and result screens (declining the
// rewards), presses on the hole, drags toward objects that fit the hole,
// steers around negative-point objects, never presses where a button is, and
// lifts the finger while the interface blocks input. It never writes the
// hole's position itself.
class Autopilot {
 public:
  Autopilot(engine::World& world, engine::Input& input) : world_(world), input_(input) {}
  // Decides this frame's pointer action; call before the world's frame.
  void BeginFrame(double clock);

 private:
  // Taps the first visible button a player would press now; true when it did.
  bool TapScreens(double clock);
  Collectables* ChooseTarget(const glm::vec3& holePosition, float holeRadius) const;
  // Close enough to a negative-point object that the hole's centre must keep away from it.
  bool Guarded(const Collectables& target, float holeRadius) const;
  glm::vec3 AvoidNegatives(const glm::vec3& from, glm::vec3 goal, float holeRadius) const;

  static constexpr double kReactionSeconds = 0.5;  // from a screen appearing (or the start) to acting on it
  static constexpr double kGiveUpSeconds = 5.0;

  engine::World& world_;
  engine::Input& input_;
  engine::Ref<Collectables> target_;
  std::vector<engine::UiNode> nodes_;  // the interface as laid out this frame, reused
  double targetSince_ = 0.0;
  bool pressed_ = false;
  bool tapping_ = false;    // a tap's press went down last frame
  double calmSince_ = 0.0;  // when the current set of tappable buttons appeared
  std::string lastSeen_;
  std::vector<engine::Ref<Collectables>> givenUp_;
};

}  // namespace game
