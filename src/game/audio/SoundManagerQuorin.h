#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Plays every sound effect of the game, each with its haptic pulse.
class SoundManagerQuorin : public AbstractSingleton<SoundManagerQuorin> {
  SINKHOLE_COMPONENT(SoundManagerQuorin)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  Clip swallowKill, winClip, closeHoleClip, winScreen, loseScreen, holeSize, blockPop, cameraShutter;
  std::vector<Clip> SwallowGulps;

  // The one way a sound effect is played.
  void PlayClip(const Clip& clip, bool isVibrate, float volume);
  // A uniformly random gulp, with its pulse.
  void PlayGulpSound();
  // The looping movement sound at full volume (sound on) or silent.
  void PlayMovement();
  void StopMovement();

  static void Describe(engine::ComponentTypeBuilder<SoundManagerQuorin>& t) {
    t.Field("swallowKill", &SoundManagerQuorin::swallowKill)
        .Field("winClip", &SoundManagerQuorin::winClip)
        .Field("closeHoleClip", &SoundManagerQuorin::closeHoleClip)
        .Field("winScreen", &SoundManagerQuorin::winScreen)
        .Field("loseScreen", &SoundManagerQuorin::loseScreen)
        .Field("holeSize", &SoundManagerQuorin::holeSize)
        .Field("blockPop", &SoundManagerQuorin::blockPop)
        .Field("cameraShutter", &SoundManagerQuorin::cameraShutter)
        .Field("SwallowGulps", &SoundManagerQuorin::SwallowGulps);
  }
};

}  // namespace game
