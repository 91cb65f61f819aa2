#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound card through SDL2_mixer: one mixer channel per voice, short clips
// converted once to the card's format and kept for the life of the device (the
// only copy of their samples). A long clip (the music: 64 s would take 11 MB in
// the card's format) streams from its file instead, on the mixer's one music
// stream; a second long clip while one streams is loaded whole like a short one.
class SdlAudioDevice : public AudioDevice {
 public:
  // Null, with the reason in `error`, when there is no sound card: the game then goes on silently.
  // The clips' WAVs are read from `soundFolder`.
  static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path soundFolder, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;

  // The card's format: samples a second and channels (16-bit samples, interleaved).
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sees every buffer as it goes to the card, on the audio thread (for tests and tools); empty stops it.
  using MixTap = std::function<void(const int16_t* samples, size_t count)>;
  void SetMixTap(MixTap tap);

 private:
  struct Loaded;  // a clip in the card's format and its mixer chunk, or its stream

  SdlAudioDevice() = default;
  Loaded* Load(const AudioClip& clip);
  void LoadWhole(const AudioClip& clip, Loaded& slot) const;
  bool Valid(int voice) const;
  void HaltStream(int voice);

  std::filesystem::path soundFolder_;
  int frequency_ = 0;
  int channels_ = 0;
  uint16_t format_ = 0;
  std::vector<bool> voiceOpen_;
  std::map<std::string, std::unique_ptr<Loaded>> loaded_;  // by resource path
  int streamVoice_ = -1;                                   // the voice on the music stream, if any
  MixTap tap_;
};

}  // namespace engine
