#include "engine/audio/AudioClip.h"

#include "engine/content/ContentError.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromJson(const nlohmann::json& j, const std::string& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->name = path.substr(path.find_last_of('/') + 1);
  if (!j.is_object()) throw ContentError("content/" + path + ".json: expected an object");
  if (j.contains("length")) {
    if (!j["length"].is_number()) throw ContentError("content/" + path + ".json: length: expected a number");
    clip->length = j["length"].get<float>();
  }
  return clip;
}

}  // namespace engine
