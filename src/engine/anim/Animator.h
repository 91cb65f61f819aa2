#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays an AnimatorController on the bones under its object: named
// descendants, found and their rest placements captured when it binds (its
// first frame, a new controller, Rebind()). Each frame in the update phase it
// takes at most one transition, advances by scaled frame time × `speed` and
// writes every bone as rest + the state's channel offsets, crossfading
// linearly into a new state from the pose it left. The pose is a function of
// time, never an accumulation, so a disabled animator or speed 0 holds it exactly.
class Animator : public Component {
  SINKHOLE_COMPONENT(Animator)
 public:
  float speed = 1.f;  // playback speed; 0 holds the current pose

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Rebinds: the new controller starts in its default state; parameter values
  // whose name and type exist in both are kept, the others start at their defaults.
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
  // Puts the bones back to rest, finds them again and restarts at the default state (parameters kept).
  void Rebind();

  // Unknown names (or a name of another type) log one warning per name and do nothing.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is waiting
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);  // stays set until a transition consumes it
  void ResetTrigger(std::string_view name);

  // The playing state ("" without a controller) and whether a crossfade into it is under way.
  std::string_view currentStateName() const;
  bool isInTransition() const { return blendDuration_ > 0.f; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(ComponentTypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_).Field("speed", &Animator::speed);
  }

 private:
  struct Bone {
    Ref<Transform> transform;
    std::string_view name;  // the controller's text
    glm::vec3 restPosition{0.f};
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 restScale{1.f};
    bool scaled = false;      // some channel scales it
    glm::vec3 position{0.f};  // offset written last frame
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{0.f};
    glm::vec3 fromPosition{0.f};  // offset when the crossfade began
    glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 fromScale{0.f};
  };
  struct BoundChannel {
    int bone;
    const AnimatorChannel* channel;
  };

  // Index of the parameter of that type, or -1 after warning once.
  int Lookup(std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;
  void ResetParameters();
  void BindBones();
  void RestoreRest();
  void TakeTransition();
  void Enter(int state, float blend);
  void ApplyPose();

  std::shared_ptr<AnimatorController> controller_;
  std::vector<float> values_;  // one per parameter of controller_
  std::vector<Bone> bones_;
  std::vector<BoundChannel> channels_;  // grouped by state
  std::vector<size_t> stateChannels_;   // state i owns channels_[stateChannels_[i], stateChannels_[i + 1])
  int state_ = -1;
  float stateTime_ = 0.f;
  float blendDuration_ = 0.f;  // 0 when no crossfade runs
  float blendElapsed_ = 0.f;
  bool bound_ = false;  // bones are bound once the first frame came
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
