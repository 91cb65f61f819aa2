#pragma once
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// A place sounds play from: its own clip (music, a loop) or one-shots, one
// sound at a time on its own voice of the audio device. Disabling the source
// or leaving the scene stops it.
class AudioSource : public Component {
  SINKHOLE_COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Plays `clip` whenever the source becomes enabled, so enabling and disabling start and stop it.
  bool playOnEnable = false;

  float volume() const { return volume_; }
  // Heard at once, also by what is already playing.
  void SetVolume(float volume);

  // `clip` from its start; nothing unless the source is active and enabled.
  void Play();
  void Stop();
  // `oneShot` once at volume × volumeScale, cutting whatever played here.
  // Returns whether it started (false without a clip or when the source is not active and enabled).
  bool PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
  bool isPlaying() const;

  // Told when `clip` starts through Play and when it stops being played (Stop,
  // a one-shot over it, disabling, destruction); one-shots are not reported.
  std::function<void(bool playing)> onClipPlaying;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(ComponentTypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable);
  }

 private:
  // The voice on the world's audio device, opened on first use.
  bool EnsureVoice();
  void ClipStopped();

  float volume_ = 1.f;
  float scale_ = 1.f;  // the latest one-shot's volumeScale
  AudioDevice* device_ = nullptr;
  int voice_ = -1;
  bool clipPlaying_ = false;
};

}  // namespace engine
