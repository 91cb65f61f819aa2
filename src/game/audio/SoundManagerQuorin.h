#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Plays every sound effect of the game, each with its haptic pulse.
class SoundManagerQuorin : public AbstractSingleton<SoundManagerQuorin> {
  SINKHOLE_COMPONENT(SoundManagerQuorin)
 public:
  // The one way a sound effect is played.
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isVibrate, float volume);

  static void Describe(engine::ComponentTypeBuilder<SoundManagerQuorin>&) {}
};

}  // namespace game
