/*
 * Validates a sound's JSON entry, decodes its WAV on request and finds the folder the WAVs are in;
 * a bad entry throws, while an unreadable WAV is only logged.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"

namespace engine {

PcmSamples AudioClip::ReadSamples(const std::filesystem::path& soundFolder) const {
  std::string error;
  std::optional<PcmSamples> samples = ReadWav(soundFolder / file, error);
  // Moves the samples out of the optional, which would otherwise be copied.
  if (samples) return std::move(*samples);
  Log::Write("audio: " + path + ": " + error + "; it plays as silence");
  return {};
}

std::shared_ptr<AudioClip> AudioClip::FromJson(const nlohmann::json& j, const std::string& path) {
  const std::string where = "content/" + path + ".json: ";
  if (!j.is_object()) throw ContentError(where + "expected an object");
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->name = path.substr(path.find_last_of('/') + 1);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "file" && it.key() != "length" && it.key() != "description" && it.key() != "loudness" &&
        it.key() != "tempo")
      throw ContentError(where + "unknown key \"" + it.key() + "\"");
  // How loud and how fast the synthesizer makes the WAV; the game plays the file as it is.
  for (const char* key : {"loudness", "tempo"})
    if (j.contains(key) && !j[key].is_number()) throw ContentError(where + key + ": expected a number");
  if (!j.contains("file") || !j["file"].is_string()) throw ContentError(where + "file: expected the WAV's name");
  // The type test must come before the conversion. The length is taken as declared and not
  // compared with the WAV.
  if (!j.contains("length") || !j["length"].is_number() || j["length"].get<float>() <= 0.f)
    throw ContentError(where + "length: expected a number of seconds above 0");
  if (j.contains("description") && !j["description"].is_string())
    throw ContentError(where + "description: expected a text");
  clip->file = j["file"].get<std::string>();
  clip->length = j["length"].get<float>();
  return clip;
}

std::filesystem::path FindSoundFolder(const std::filesystem::path& contentDir) {
  // A variable that is set but empty counts as unset. Its folder is returned without checking that
  // it exists.
  if (const char* env = std::getenv("SINKHOLE_SOUND_DIR"); env && *env) return env;
  std::error_code ec;
  const auto beside = contentDir / ".." / "sounds";
  // With the error code a failed lookup doesn't throw but falls through to the build folder. The
  // ".." is resolved, so "/game/content/../sounds" becomes "/game/sounds".
  if (std::filesystem::is_directory(beside, ec)) return std::filesystem::weakly_canonical(beside, ec);
  return SINKHOLE_BUILD_SOUND_DIR;
}

}  // namespace engine
