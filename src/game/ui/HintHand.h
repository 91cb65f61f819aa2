#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// The hand of a hint acting out the gesture, over and over: it presses, drags
// along `travel` (canvas units, there and back around where it was placed),
// lifts, and fades out to start again. On the unscaled clock, so it moves the
// same in every run and also while the game is paused.
class HintHand : public engine::Component {
  SINKHOLE_COMPONENT(HintHand)
 public:
  glm::vec2 travel{220.f, 0.f};
  float period = 1.8f;  // seconds for one gesture

  void Start() override;
  void Update() override;

  static void Describe(engine::ComponentTypeBuilder<HintHand>& t) {
    t.Field("travel", &HintHand::travel).Field("period", &HintHand::period);
  }

  // Where in the gesture the hand is at a phase of 0..1: its offset along `travel` (-1..1),
  // its scale (smaller while pressed) and its opacity.
  struct Pose {
    float along, scale, alpha;
  };
  static Pose PoseAt(float phase);

 private:
  glm::vec2 rest_{0.f};
  bool started_ = false;
};

}  // namespace game
