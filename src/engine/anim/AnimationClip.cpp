/*
 * Reads animation clips from JSON and poses objects with them. FromJson walks the file through a
 * ClipReader, which throws a ContentError at the first problem, so a clip it returns has passed
 * the checks on its keys. In playback, ClipTime turns elapsed seconds into a time within the clip,
 * and Sample evaluates each curve at that time and writes the result to the transform its path
 * names.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentError.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using nlohmann::json;

// The slope at key i: from its neighbours inside the curve, flat at either end.
glm::vec3 Tangent(const std::vector<AnimationClip::Key>& keys, size_t i) {
  // This also covers a curve with a single key. Inside the curve, keys at times 0, 1 and 4 with
  // values 0, 2 and 6 give the middle key a slope of 6 / 4 = 1.5 per second.
  if (i == 0 || i + 1 >= keys.size()) return glm::vec3(0.f);
  return (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
}

// Reads the parts of a clip file; every problem names the file and where in it.
class ClipReader {
 public:
  explicit ClipReader(std::string file) : file_(std::move(file)) {}

  // Marked noreturn so that functions such as Choice can end in a call to it without returning a
  // value.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
  }

  float Number(const json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<float>();
  }

  glm::vec3 Vec3(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 3) Fail(where, "expected an array of 3 numbers");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = Number(j[i], where);
    return v;
  }

  template <class E, size_t N>
  E Choice(const json& j, const std::string& where, const std::pair<const char*, E> (&names)[N]) const {
    // A value that is not a string skips the search and gets the same message, which lists the
    // accepted names.
    if (j.is_string())
      for (const auto& [name, value] : names)
        if (j.get<std::string>() == name) return value;
    std::string expected = "expected one of";
    for (const auto& entry : names) expected += std::string(" \"") + entry.first + "\"";
    Fail(where, expected);
  }

  AnimationClip::Curve ReadCurve(const json& j, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected an object");
    static constexpr std::pair<const char*, AnimationClip::Property> kProperties[] = {
        {"localPosition", AnimationClip::Property::LocalPosition},
        {"localEulerAngles", AnimationClip::Property::LocalEulerAngles},
        {"localScale", AnimationClip::Property::LocalScale}};
    static constexpr std::pair<const char*, AnimationClip::Interpolation> kInterpolations[] = {
        {"linear", AnimationClip::Interpolation::Linear}, {"smooth", AnimationClip::Interpolation::Smooth}};
    AnimationClip::Curve curve;
    bool hasProperty = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string key = where + "." + it.key();
      if (it.key() == "path") {
        if (!it->is_string()) Fail(key, "expected a text");
        curve.path = it->get<std::string>();
      } else if (it.key() == "property") {
        curve.property = Choice(*it, key, kProperties);
        hasProperty = true;
      } else if (it.key() == "interpolation") {
        curve.interpolation = Choice(*it, key, kInterpolations);
      } else if (it.key() == "keys") {
        if (!it->is_array() || it->empty()) Fail(key, "expected an array of at least one key");
        for (size_t k = 0; k < it->size(); ++k)
          curve.keys.push_back(ReadKey((*it)[k], key + "[" + std::to_string(k) + "]"));
        // Equal times are refused as well, because Evaluate divides by the gap between neighbours:
        // times 0, 0.5, 0.5 fail at keys[2].
        for (size_t k = 1; k < curve.keys.size(); ++k)
          if (curve.keys[k].time <= curve.keys[k - 1].time)
            Fail(key + "[" + std::to_string(k) + "]", "key times must increase");
      } else {
        Fail(key, "unknown key");
      }
    }
    if (!hasProperty) Fail(where, "no \"property\"");
    // An empty array has failed above, so this catches a curve with no "keys" entry at all. Path
    // and interpolation may be left out and keep their defaults.
    if (curve.keys.empty()) Fail(where, "no \"keys\"");
    return curve;
  }

  AnimationClip::Key ReadKey(const json& j, const std::string& where) const {
    // The size test rejects extra entries: with both names present, two is the exact count.
    if (!j.is_object() || !j.contains("time") || !j.contains("value") || j.size() != 2)
      Fail(where, "expected {\"time\": seconds, \"value\": [x, y, z]}");
    return {Number(j["time"], where + ".time"), Vec3(j["value"], where + ".value")};
  }

 private:
  std::string file_;
};

}  // namespace

glm::vec3 AnimationClip::Curve::Evaluate(float time) const {
  // A curve built in code may have no keys, and front() on an empty vector is undefined.
  if (keys.empty()) return glm::vec3(0.f);
  // Outside its keys a curve holds its end value. These two returns also guarantee a key on each
  // side of `time` below, so `i + 1` stays in range.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`; the one before it starts the segment. With keys at 0, 1
  // and 4 and time 2, `next` is index 2, `i` is 1 and `u` is 1/3. A time exactly on a key starts
  // that key's segment with `u` = 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  if (interpolation == Interpolation::Linear) return glm::mix(a.value, b.value, u);
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2.f * u3 - 3.f * u2 + 1.f, h10 = u3 - 2.f * u2 + u;
  const float h01 = -2.f * u3 + 3.f * u2, h11 = u3 - u2;
  // A cubic Hermite blend: h00 and h01 weigh the values, h10 and h11 the slopes. Slopes are per
  // second while `u` runs from 0 to 1, hence the factor `span`. At `u` = 0.5 the weights are 0.5,
  // 0.125, 0.5 and -0.125, so two flat slopes give the plain average.
  return h00 * a.value + h10 * span * Tangent(keys, i) + h01 * b.value + h11 * span * Tangent(keys, i + 1);
}

// With length 2, 5 elapsed seconds give 1 in a Loop clip and 2 in a Once clip. At exactly 2
// seconds a Loop is back at 0, while Once stays on its last frame.
float AnimationClip::ClipTime(float elapsed) const {
  if (elapsed <= 0.f) return 0.f;
  if (wrapMode == WrapMode::Loop) return std::fmod(elapsed, length);
  return std::min(elapsed, length);
}

void AnimationClip::Sample(Transform& root, float time) const {
  for (const Curve& curve : curves) {
    Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
    // A child the clip names but this object lacks is skipped, and the other curves still apply.
    if (!target) continue;
    const glm::vec3 v = curve.Evaluate(time);
    // Each curve overwrites the whole property, so if two curves drive the same one on the same
    // object, the later in the list wins.
    switch (curve.property) {
      case Property::LocalPosition:
        target->SetLocalPosition(v);
        break;
      case Property::LocalEulerAngles:
        target->SetLocalEulerAngles(v);
        break;
      case Property::LocalScale:
        target->SetLocalScale(v);
        break;
    }
  }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& path) {
  const ClipReader read("content/" + path + ".json");
  if (!j.is_object()) read.Fail("the file", "expected an object");
  static constexpr std::pair<const char*, WrapMode> kWrapModes[] = {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}};
  auto clip = std::make_shared<AnimationClip>();
  // Keeps what follows the last slash, "Door" from "Doors/Door". Without a slash, find_last_of
  // returns npos, and adding 1 wraps to 0, which keeps the whole path.
  clip->name = path.substr(path.find_last_of('/') + 1);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "length") {
      clip->length = read.Number(*it, "length");
      // Zero must not get through: a Loop clip takes the remainder of a division by `length`.
      if (clip->length <= 0.f) read.Fail("length", "expected a number above 0");
    } else if (it.key() == "wrapMode") {
      clip->wrapMode = read.Choice(*it, "wrapMode", kWrapModes);
    } else if (it.key() == "curves") {
      if (!it->is_array()) read.Fail("curves", "expected an array");
      for (size_t c = 0; c < it->size(); ++c)
        clip->curves.push_back(read.ReadCurve((*it)[c], "curves[" + std::to_string(c) + "]"));
    } else {
      read.Fail(it.key(), "unknown key");
    }
  }
  return clip;
}

}  // namespace engine
