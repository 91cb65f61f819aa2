#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/WavFile.h"

namespace engine {

// A sound by resource path. Its samples come from a WAV in the sound folder
// (made at build time by tools/synth_sounds.py); the audio device reads them
// when it first plays the clip and keeps them in its own form.
class AudioClip {
 public:
  std::string name;  // the resource's file name: "Audio/Gulp_2" is "Gulp_2"
  std::string path;
  std::string file;    // the WAV's name in the sound folder
  float length = 0.f;  // seconds, as the content declares

  // The decoded samples of `file` in the sound folder, read anew by each call (the clip keeps
  // none: the device holds the one copy it plays from); empty (silence) when the WAV cannot
  // be read, which is logged.
  PcmSamples ReadSamples(const std::filesystem::path& soundFolder) const;

  // content/Audio/X.json: {"file": "X.wav", "length": 0.4, "description": "...", "loudness": -24}
  // ("loudness", the RMS in dBFS, and a music track's "tempo" are for the synthesizer alone)
  static std::shared_ptr<AudioClip> FromJson(const nlohmann::json& j, const std::string& path);
};

// The folder of the generated WAVs: $SINKHOLE_SOUND_DIR, else "sounds" beside
// the content folder (the installed layout), else the build tree's.
std::filesystem::path FindSoundFolder(const std::filesystem::path& contentDir);

}  // namespace engine
