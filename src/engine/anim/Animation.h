#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one animation clip at a time on its object (and the children the
// clip names), on scaled time in the update phase. Nothing plays until Play().
class Animation : public Component {
  SINKHOLE_COMPONENT(Animation)
 public:
  std::shared_ptr<AnimationClip> clip;                // the clip Play() starts
  std::vector<std::shared_ptr<AnimationClip>> clips;  // the clips this object is set up with

  // Restarts `clip` from its beginning and poses its first frame at once; without a clip, stops.
  void Play();
  void Stop();
  // A Once clip stops after posing its last frame; a Loop clip plays until stopped.
  bool isPlaying() const { return playing_ != nullptr; }
  // Seconds since the current play started.
  float elapsed() const { return elapsed_; }

  void Update() override;

  static void Describe(ComponentTypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip).Field("clips", &Animation::clips).Method("Play", &Animation::Play);
  }

 private:
  std::shared_ptr<AnimationClip> playing_;  // kept apart from `clip`, which may change mid-play
  float elapsed_ = 0.f;
};

}  // namespace engine
