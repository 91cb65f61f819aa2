#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/audio/WavFile.h"

namespace engine {

// A sound by resource path. Its samples come from a WAV in the sound folder
// (made at build time by tools/synth_sounds.py), decoded on first use.
class AudioClip {
 public:
  std::string name;  // the resource's file name: "Audio/Gulp_2" is "Gulp_2"
  std::string path;
  std::string file;    // the WAV's name in the sound folder
  float length = 0.f;  // seconds, as the content declares

  // The decoded samples of `file` in the sound folder; empty (silence) when the
  // WAV cannot be read, which is logged once. Decoded on the first call only.
  const PcmSamples& Samples(const std::filesystem::path& soundFolder) const;

  // content/Audio/X.json: {"file": "X.wav", "length": 0.4, "description": "...", "loudness": -24}
  // ("loudness", the RMS in dBFS, and a music track's "tempo" are for the synthesizer alone)
  static std::shared_ptr<AudioClip> FromJson(const nlohmann::json& j, const std::string& path);

 private:
  mutable std::optional<PcmSamples> samples_;
};

// The folder of the generated WAVs: $SINKHOLE_SOUND_DIR, else "sounds" beside
// the content folder (the installed layout), else the build tree's.
std::filesystem::path FindSoundFolder(const std::filesystem::path& contentDir);

}  // namespace engine
