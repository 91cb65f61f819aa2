#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Transform;

// A short authored motion of an object and its named children: keyframe
// curves on local position, rotation (Euler degrees) and scale, played by an
// Animation component. content/Animations/X.json:
//   {"length": 1.0, "wrapMode": "Once",
//    "curves": [{"path": "Word", "property": "localScale", "interpolation": "smooth",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [1, 1, 1]}]}]}
// "path" names a descendant ("Word", "Word/Glow"); without it the curve moves the object itself.
// "property" is "localPosition", "localEulerAngles" or "localScale"; "interpolation" is
// "linear" (the default) or "smooth" (cubic Hermite, tangents from the neighbouring keys,
// flat at the first and last key); "wrapMode" is "Once" (the default) or "Loop".
class AnimationClip {
 public:
  enum class WrapMode { Once, Loop };
  enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
  enum class Interpolation { Linear, Smooth };

  struct Key {
    float time = 0.f;
    glm::vec3 value{0.f};
  };
  struct Curve {
    std::string path;
    Property property = Property::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Key> keys;  // at least one, times strictly increasing

    // The value at `time`; before the first key the first value, after the last the last.
    glm::vec3 Evaluate(float time) const;
  };

  std::string name;
  float length = 1.f;  // seconds, above 0
  WrapMode wrapMode = WrapMode::Once;
  std::vector<Curve> curves;

  // The clip time `elapsed` seconds after the start: wrapped for Loop, held at the end for Once.
  float ClipTime(float elapsed) const;
  // Poses `root` and its named descendants as the clip has them at clip time `time`;
  // a curve whose path names nothing is skipped.
  void Sample(Transform& root, float time) const;

  // Throws ContentError naming the file and the bad key.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
