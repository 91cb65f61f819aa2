#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The device of `run` and the tests: nothing is heard, but a sound occupies
// its voice for the clip's declared length on the given clock, so "is it
// playing" has the same answer on every run.
class SimulatedAudioDevice : public AudioDevice {
 public:
  struct Voice {
    bool open = false;
    bool playing = false;  // started and not stopped (a one-shot may have ended since)
    bool loop = false;
    std::string clip;  // resource path of the latest sound
    float volume = 1.f;
    double until = 0.0;  // clock at which a one-shot ends
  };

  explicit SimulatedAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;

  // A voice's state, for tests; null for an id never opened.
  const Voice* voice(int id) const;

 private:
  Voice* Find(int id);

  std::function<double()> clock_;
  std::vector<Voice> voices_;
};

}  // namespace engine
