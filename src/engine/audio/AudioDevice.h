#pragma once

namespace engine {

class AudioClip;

// Where sound goes. Each audio source owns one voice, which plays one sound at
// a time; starting another on the same voice cuts the first.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  // `volume` 0..1; a looping sound plays until stopped.
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
