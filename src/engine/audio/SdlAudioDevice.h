#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound card through SDL2_mixer: one mixer channel per voice, clips
// converted once to the card's format and kept for the life of the device.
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

 private:
  struct Loaded;  // a clip in the card's format and its mixer chunk

  SdlAudioDevice() = default;
  Loaded* Load(const AudioClip& clip);
  bool Valid(int voice) const;

  std::filesystem::path soundFolder_;
  int frequency_ = 0;
  int channels_ = 0;
  uint16_t format_ = 0;
  std::vector<bool> voiceOpen_;
  std::map<std::string, std::unique_ptr<Loaded>> loaded_;  // by resource path
};

}  // namespace engine
