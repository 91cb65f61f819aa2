#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A sound by resource path; its samples are loaded by the audio device.
struct AudioClip {
  std::string name;
  std::string path;
  float length = 0.f;  // seconds

  // content/Audio/X.json: {"file": "gulp.wav", "length": 0.4}
  static std::shared_ptr<AudioClip> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
