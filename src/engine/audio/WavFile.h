#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded 16-bit samples, channels interleaved.
struct PcmSamples {
  int sampleRate = 0;
  int channels = 1;
  std::vector<int16_t> samples;

  double seconds() const {
    return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
  }
};

// Reads a 16-bit PCM WAV (the kind tools/synth_sounds.py writes). On failure
// returns nullopt with the reason in `error`.
std::optional<PcmSamples> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
std::optional<PcmSamples> ReadWav(const std::filesystem::path& file, std::string& error);

}  // namespace engine
