#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"
#include "game/autopilot/AutopilotChoices.h"

namespace engine {
class World;
class Input;
struct UiNode;
}  // namespace engine

namespace game {

class Collectables;
class Player;

// A built-in player that uses only the pointer, as a person would: it taps
// through the consent, tap-to-play and result screens, presses on the hole,
// drags toward objects that fit the hole, steers around negative-point
// objects, never presses where a button is, and lifts the finger while the
// interface blocks input. It never writes the hole's position itself.
// Declining, it says "No thanks" to every reward; choosing at random, it
// presses whatever a result screen or the skins screen offers and, now and
// then during play, a button of the HUD (see the table in Autopilot.cpp),
// and plays some levels carelessly, heading for the negative-point objects,
// so that the lose screens get their turn too.
class Autopilot {
 public:
  // `layout` is the interface input's, so a frame lays the interface out once.
  Autopilot(engine::World& world, engine::Input& input, engine::UiLayoutCache& layout,
            AutopilotChoices choices = AutopilotChoices::Decline)
      : world_(world), input_(input), layout_(layout), choices_(choices) {}
  // Decides this frame's pointer action; call before the world's frame.
  void BeginFrame(double clock);

 private:
  // Taps the first visible button a player would press now; true when it did.
  bool TapScreens(double clock);
  // Random choices: one of the buttons a screen offers, after the reaction time; true while on it.
  bool TapChoice(const std::vector<engine::UiNode>& nodes, double clock);
  // Random choices: now and then during play, one of the HUD's buttons; true when it tapped.
  bool TapNowAndThen(double clock);
  int Draw(int count);  // uniform in [0, count) from the autopilot's stream
  void Tap(const engine::UiNode& node);
  Collectables* ChooseTarget(const glm::vec3& holePosition, float holeRadius) const;
  Collectables* NearestNegative(const glm::vec3& holePosition) const;
  // Random choices: at each new attempt, whether it is played carelessly.
  void NewAttempt(Player& player);
  // Close enough to a negative-point object that the hole's centre must keep away from it.
  bool Guarded(const Collectables& target, float holeRadius) const;
  glm::vec3 AvoidNegatives(const glm::vec3& from, glm::vec3 goal, float holeRadius) const;

  static constexpr double kReactionSeconds = 0.5;  // from a screen appearing (or the start) to acting on it
  static constexpr double kGiveUpSeconds = 5.0;
  static constexpr float kNowAndThenSeconds[2] = {4.f, 16.f};  // the range of waits between HUD presses
  static constexpr float kCarelessShare = 0.35f;               // of the attempts played carelessly

  engine::World& world_;
  engine::Input& input_;
  engine::UiLayoutCache& layout_;  // the interface as laid out, kept from frame to frame
  AutopilotChoices choices_;
  engine::Ref<Collectables> target_;
  double targetSince_ = 0.0;
  bool pressed_ = false;
  bool tapping_ = false;    // a tap's press went down last frame
  double calmSince_ = 0.0;  // when the current set of tappable buttons appeared
  std::string lastSeen_;
  std::vector<engine::Ref<Collectables>> givenUp_;
  double nextNowAndThen_ = -1.0;  // clock of the next HUD press; below 0 until play next allows one
  engine::Ref<Player> attempt_;   // the hole of the attempt being played
  bool careless_ = false;
};

}  // namespace game
