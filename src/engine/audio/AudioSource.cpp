/*
 * Maps a component's sound calls onto one voice of the world's current audio device. Play and
 * PlayOneShot obtain the voice through EnsureVoice; the other calls reach the device only if the
 * cached pointer still equals the installed one, because the old device may be gone. Starts and
 * stops of the clip are tracked apart from the device, so listeners are told even when there is
 * none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace engine {

bool AudioSource::EnsureVoice() {
  AudioDevice* installed = world().services().audio;
  if (device_ != installed) {  // a voice of a device that has since been replaced is gone with it
    device_ = installed;
    voice_ = device_ ? device_->OpenVoice() : -1;
  }
  return device_ != nullptr;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (device_ && device_ == world().services().audio) device_->SetVolume(voice_, volume_ * scale_);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Drops the last one-shot's scale: after a one-shot at 0.5, SetVolume(0.8) sends 0.4, but after
  // Play it sends 0.8.
  scale_ = 1.f;
  if (EnsureVoice()) device_->Play(voice_, *clip, loop, volume_);
  // Playing again without a stop in between reports nothing, even if the clip had run out by
  // itself.
  if (!clipPlaying_) {
    clipPlaying_ = true;
    if (onClipPlaying) onClipPlaying(true);
  }
}

void AudioSource::Stop() {
  if (device_ && device_ == world().services().audio) device_->Stop(voice_);
  ClipStopped();
}

bool AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return false;
  ClipStopped();
  scale_ = std::clamp(volumeScale, 0.f, 1.f);
  if (EnsureVoice()) device_->Play(voice_, *oneShot, false, volume_ * scale_);
  return true;
}

bool AudioSource::isPlaying() const {
  return device_ && device_ == world().services().audio && isActiveAndEnabled() && device_->IsPlaying(voice_);
}

void AudioSource::ClipStopped() {
  if (!clipPlaying_) return;
  clipPlaying_ = false;
  if (onClipPlaying) onClipPlaying(false);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (device_ && device_ == world().services().audio) device_->CloseVoice(voice_);
  device_ = nullptr;
  voice_ = -1;
}

}  // namespace engine
