#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/hole/Player.h"

namespace game {

// The hole's face at the end of a level. On a win the eyes do a happy squash
// (two bounces, then a contented squint) and the confetti bursts over the
// whole screen; on a fail the eyes droop and look down while the hole closes.
// It only watches the avatar's outcome flags: the outcome's own timings,
// sounds and screens are untouched.
class HoleMood : public engine::Component {
  SINKHOLE_COMPONENT(HoleMood)
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::ParticleSystem> confetti;  // played once on a win

  void Update() override;
  bool reacted() const { return reacted_; }

  static void Describe(engine::ComponentTypeBuilder<HoleMood>& t) {
    t.Field("player", &HoleMood::player).Field("confetti", &HoleMood::confetti);
  }

 private:
  void Rejoice(Player& p);
  void Droop(Player& p);

  bool reacted_ = false;
};

}  // namespace game
