/*
 * Turns a controller's JSON into parameters, states and transitions, and throws at the first
 * problem, so a controller is returned only when it is whole. Names become indices while reading,
 * which fixes the order: parameters and states must be in place before the default state and the
 * transitions that refer to them. The helper functions share one Reader, which checks each value's
 * shape and reports where it stands. The name lookups serve the parser too, to catch repeated and
 * unknown names.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include "engine/content/ContentError.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one controller file; every problem names the file and where in it.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Never returns, so callers go on after a check as if it held. A message reads like
  // "content/Animators/X.json: states[0].channels[2]: bone: expected a text".
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
  }

  // A misspelt key would otherwise be ignored and its default used. The object check also has to
  // come before the callers look up keys in `j`.
  void OnlyKeys(const json& j, const std::string& where, std::initializer_list<std::string_view> allowed) const {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::string_view k : allowed) known = known || it.key() == k;
      if (!known) Fail(where, it.key() + ": unknown key");
    }
  }
  // A missing key counts as an empty list, so callers can loop without asking. The shared static
  // gives that case something that outlives the call, since a reference is returned.
  const json& Array(const json& j, const char* key, const std::string& where) const {
    static const json kEmpty = json::array();
    if (!j.contains(key)) return kEmpty;
    if (!j[key].is_array()) Fail(where, std::string(key) + ": expected an array");
    return j[key];
  }
  std::string Text(const json& j, const char* key, const std::string& where) const {
    // The presence test must come first here and in the other readers: indexing a const json
    // object with a missing key is undefined. There is no fallback, but an empty text passes.
    if (!j.contains(key) || !j[key].is_string()) Fail(where, std::string(key) + ": expected a text");
    return j[key].get<std::string>();
  }
  // The fallback covers only a missing key; a value of the wrong type still fails. Whole numbers
  // such as 1 are accepted.
  float Number(const json& j, const char* key, const std::string& where, float fallback) const {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where, std::string(key) + ": expected a number");
    return j[key].get<float>();
  }
  glm::vec3 Vec3(const json& j, const char* key, const std::string& where, glm::vec3 fallback) const {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Fail(where, std::string(key) + ": expected an array of 3 numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

 private:
  std::string file_;
};

// The type is read before the default because it decides which JSON type the default must have.
AnimatorParameter ReadParameter(const Reader& r, const json& j, const std::string& where) {
  r.OnlyKeys(j, where, {"name", "type", "default"});
  AnimatorParameter p;
  p.name = r.Text(j, "name", where);
  const std::string type = r.Text(j, "type", where);
  if (type == "bool")
    p.type = AnimatorParameterType::Bool;
  else if (type == "float")
    p.type = AnimatorParameterType::Float;
  else if (type == "trigger")
    p.type = AnimatorParameterType::Trigger;
  else
    r.Fail(where, "type: expected \"bool\", \"float\" or \"trigger\"");
  if (j.contains("default")) {
    const json& d = j["default"];
    if (p.type == AnimatorParameterType::Float) {
      if (!d.is_number()) r.Fail(where, "default: expected a number");
      p.defaultValue = d.get<float>();
    } else {
      if (!d.is_boolean()) r.Fail(where, "default: expected a boolean");
      // Triggers take a boolean too; one whose default is true starts out set, as if SetTrigger
      // had been called.
      p.defaultValue = d.get<bool>() ? 1.f : 0.f;
    }
  }
  return p;
}

AnimatorChannel ReadChannel(const Reader& r, const json& j, const std::string& where) {
  // Checked here and not through OnlyKeys, because the allowed keys depend on `kind`, which has to
  // be read first.
  if (!j.is_object()) r.Fail(where, "expected an object");
  AnimatorChannel c;
  c.bone = r.Text(j, "bone", where);
  const std::string kind = r.Text(j, "kind", where);
  if (kind == "swing" || kind == "bob") {
    r.OnlyKeys(j, where, {"bone", "kind", "axis", "amplitude", "frequency", "phase"});
    c.kind = kind == "swing" ? AnimatorChannelKind::Swing : AnimatorChannelKind::Bob;
    // Without an axis a swing turns about x and a bob moves along y.
    c.axis = r.Vec3(j, "axis", where, kind == "swing" ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    c.amplitude = r.Number(j, "amplitude", where, 0.f);
    c.frequency = r.Number(j, "frequency", where, 1.f);
    // Files give the phase in degrees while the sine works in radians: 90 becomes about 1.571, so
    // the motion starts at its peak.
    c.phase = glm::radians(r.Number(j, "phase", where, 0.f));
  } else if (kind == "spin") {
    r.OnlyKeys(j, where, {"bone", "kind", "axis", "rate"});
    c.kind = AnimatorChannelKind::Spin;
    c.axis = r.Vec3(j, "axis", where, glm::vec3(0, 1, 0));
    c.rate = r.Number(j, "rate", where, 0.f);
  } else if (kind == "pose") {
    r.OnlyKeys(j, where, {"bone", "kind", "position", "rotation", "scale"});
    c.kind = AnimatorChannelKind::Pose;
    c.position = r.Vec3(j, "position", where, glm::vec3(0.f));
    // Set by the key's presence, not its value: a scale of [0, 0, 0] still makes the animator
    // write the bone's scale.
    c.scalesBone = j.contains("scale");
    c.scale = r.Vec3(j, "scale", where, glm::vec3(0.f));
    c.rotation = Transform::EulerToQuat(r.Vec3(j, "rotation", where, glm::vec3(0.f)));
  } else {
    r.Fail(where, "kind: expected \"swing\", \"bob\", \"spin\" or \"pose\"");
  }
  // Runs for every kind. A pose cannot give an axis and passes with the unit default.
  const float length = glm::length(c.axis);
  // Written as a negation so that a NaN length fails as well.
  if (!(length > 1e-6f)) r.Fail(where, "axis: expected a non-zero direction");
  // Rotations need a unit axis, and a bob's amplitude would otherwise grow with the axis length:
  // [0, 3, 4] has length 5 and becomes [0, 0.6, 0.8].
  c.axis /= length;
  return c;
}

// Looks the name up in `c`, so all parameters must have been read already.
AnimatorCondition ReadCondition(const Reader& r, const AnimatorController& c, const json& j, const std::string& where) {
  r.OnlyKeys(j, where, {"param", "is"});
  const std::string name = r.Text(j, "param", where);
  AnimatorCondition condition;
  condition.parameter = c.FindParameter(name);
  if (condition.parameter < 0) r.Fail(where, "param: no parameter " + name);
  switch (c.parameters[condition.parameter].type) {
    case AnimatorParameterType::Bool:
      if (!j.contains("is") || !j["is"].is_boolean()) r.Fail(where, "is: expected a boolean for bool " + name);
      condition.value = j["is"].get<bool>();
      break;
    case AnimatorParameterType::Trigger:
      // The condition keeps its default value of true, so it passes while the trigger is set.
      if (j.contains("is")) r.Fail(where, "is: a trigger condition has no value");
      break;
    case AnimatorParameterType::Float:
      r.Fail(where, "param: conditions test bool and trigger parameters, " + name + " is a float");
  }
  return condition;
}

}  // namespace

// An exact, case-sensitive match. FromJson refuses repeated names, so in a parsed controller the
// first match is the only one.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& path) {
  const Reader r("content/" + path + ".json");
  r.OnlyKeys(j, "controller", {"parameters", "defaultState", "states", "transitions"});
  auto c = std::make_shared<AnimatorController>();
  // "Animators/X" gives "X". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  c->name = path.substr(path.find_last_of('/') + 1);

  const json& parameters = r.Array(j, "parameters", "controller");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string where = "parameters[" + std::to_string(i) + "]";
    AnimatorParameter p = ReadParameter(r, parameters[i], where);
    if (c->FindParameter(p.name) >= 0) r.Fail(where, "name: parameter " + p.name + " appears twice");
    c->parameters.push_back(std::move(p));
  }

  const json& states = r.Array(j, "states", "controller");
  // An Animator enters the default state as soon as it binds, so index 0 at least has to exist.
  if (states.empty()) r.Fail("states", "expected at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string where = "states[" + std::to_string(i) + "]";
    r.OnlyKeys(states[i], where, {"name", "channels"});
    AnimatorState s;
    s.name = r.Text(states[i], "name", where);
    // Reserved because a transition's `from` could not tell such a state from the wildcard.
    if (s.name == "Any") r.Fail(where, "name: Any stands for every state in transitions");
    if (c->FindState(s.name) >= 0) r.Fail(where, "name: state " + s.name + " appears twice");
    const json& channels = r.Array(states[i], "channels", where);
    for (size_t k = 0; k < channels.size(); ++k)
      s.channels.push_back(ReadChannel(r, channels[k], where + ".channels[" + std::to_string(k) + "]"));
    c->states.push_back(std::move(s));
  }

  // Without the key the index stays 0, the first state in the file.
  if (j.contains("defaultState")) {
    const std::string name = r.Text(j, "defaultState", "controller");
    c->defaultState = c->FindState(name);
    if (c->defaultState < 0) r.Fail("defaultState", "no state " + name);
  }

  const json& transitions = r.Array(j, "transitions", "controller");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const std::string where = "transitions[" + std::to_string(i) + "]";
    const json& t = transitions[i];
    r.OnlyKeys(t, where, {"from", "to", "conditions", "blend"});
    AnimatorTransition transition;
    const std::string from = r.Text(t, "from", where);
    transition.from = from == "Any" ? kAnyState : c->FindState(from);
    // kAnyState and a failed lookup are both -1, so the text has to be compared as well.
    if (from != "Any" && transition.from < 0) r.Fail(where, "from: no state " + from);
    const std::string to = r.Text(t, "to", where);
    transition.to = c->FindState(to);
    // "Any" fails here too, since no state can bear that name: a transition needs one definite
    // target.
    if (transition.to < 0) r.Fail(where, "to: no state " + to);
    const json& conditions = r.Array(t, "conditions", where);
    // An empty list would pass on every frame, as TakeTransition starts from true.
    if (conditions.empty()) r.Fail(where, "conditions: expected at least one condition");
    for (size_t k = 0; k < conditions.size(); ++k)
      transition.conditions.push_back(
          ReadCondition(r, *c, conditions[k], where + ".conditions[" + std::to_string(k) + "]"));
    transition.blend = r.Number(t, "blend", where, 0.f);
    // 0, the default, cuts straight to the new state.
    if (transition.blend < 0.f) r.Fail(where, "blend: expected a number of at least 0");
    // File order is kept because it is the priority: the first transition that passes wins.
    c->transitions.push_back(std::move(transition));
  }
  return c;
}

}  // namespace engine
