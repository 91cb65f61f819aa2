#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.f;  // bools and triggers: 0 or 1
};

// One procedural motion of a named bone, as an offset from the bone's rest pose.
//   swing: rotation about `axis`, amplitude degrees × sin(2π frequency t + phase)
//   bob:   position along `axis`, amplitude units × sin(2π frequency t + phase)
//   spin:  rotation about `axis` at `rate` degrees per second
//   pose:  a constant `position` and `rotation` offset, and optionally a `scale` offset
//          (added to the rest scale: a bone at rest scale 0 grows to 1 with [1, 1, 1])
enum class AnimatorChannelKind { Swing, Bob, Spin, Pose };

struct AnimatorChannel {
  std::string bone;
  AnimatorChannelKind kind = AnimatorChannelKind::Pose;
  glm::vec3 axis{1.f, 0.f, 0.f};  // unit length
  float amplitude = 0.f;
  float frequency = 1.f;
  float phase = 0.f;  // radians
  float rate = 0.f;   // degrees per second
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{0.f};
  bool scalesBone = false;  // only bones some channel scales have their scale written
};

struct AnimatorState {
  std::string name;
  std::vector<AnimatorChannel> channels;
};

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  bool value = true;  // bools: the value that passes; triggers: always true
};

struct AnimatorTransition {
  int from = -1;  // a state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold; the triggers among them are consumed
  float blend = 0.f;                          // crossfade seconds
};

// The state machine an Animator plays: parameters, states of procedural bone
// channels, and transitions between them. A shared, read-only asset.
//
// content/Animators/X.json:
//   {"parameters": [{"name": "Run", "type": "bool", "default": false}, {"name": "Float", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "channels": [{"bone": "Body", "kind": "bob", "axis": [0, 1, 0],
//                                              "amplitude": 0.01, "frequency": 0.5, "phase": 90}]}],
//    "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"param": "Float"}], "blend": 0.2},
//                    {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "is": true}]}]}
// Transitions are tried in file order; the first whose conditions hold fires.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Index by name, or -1.
  int FindParameter(std::string_view parameterName) const;
  int FindState(std::string_view stateName) const;

  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace engine
