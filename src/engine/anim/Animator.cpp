/*
 * Binds a controller's channels to objects below this one and writes their local transforms each
 * frame. Binding resolves bone names once into flat arrays; Update then picks a transition,
 * advances the clocks and poses the bones from those arrays. Parameter values sit in a vector
 * parallel to the controller's parameters, so the two must change together. Until a bind has run,
 * state_ is -1 and Update returns early.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Depth first, and `root` itself is not tested. A child's whole subtree is searched before its
// next sibling, so with children Arm (holding a Hand) and Hand, in that order, the Hand under Arm
// is the one found.
Transform* FindDescendant(const Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
    if (Transform* deeper = FindDescendant(*child, name)) return deeper;
  }
  return nullptr;
}

const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "";
}

}  // namespace

// A controller set in code before the object woke has its parameters already.
void Animator::Awake() {
  if (values_.empty()) ResetParameters();
}

// Bones bind at the first frame, when a template's children all exist.
void Animator::Start() {
  BindBones();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  // Gathered while controller_ and values_ still describe the old controller: a kept value is
  // found there by name, and its index may differ in the new one.
  std::vector<float> values;
  if (controller) {
    for (const AnimatorParameter& p : controller->parameters) {
      const int old = controller_ ? controller_->FindParameter(p.name) : -1;
      const bool kept = old >= 0 && controller_->parameters[old].type == p.type;
      values.push_back(kept ? values_[old] : p.defaultValue);
    }
  }
  // The old controller stays alive until the bones no longer point into it.
  const std::shared_ptr<AnimatorController> previous = std::exchange(controller_, std::move(controller));
  values_ = std::move(values);
  // Before the first bind this is left to Start; afterwards the new controller takes over at once.
  if (bound_) BindBones();
}

void Animator::Rebind() {
  BindBones();
}

void Animator::ResetParameters() {
  values_.clear();
  if (controller_)
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
}

// Bones whose transform is gone are skipped. Scale is written only where a channel scales the
// bone, so a scale set by other code on the rest survives.
void Animator::RestoreRest() {
  for (const Bone& b : bones_)
    if (Transform* t = b.transform.get()) {
      t->SetLocalPosition(b.restPosition);
      t->SetLocalRotation(b.restRotation);
      if (b.scaled) t->SetLocalScale(b.restScale);
    }
}

void Animator::BindBones() {
  RestoreRest();  // so the rest captured below is the real one, not a pose in progress
  bones_.clear();
  channels_.clear();
  stateChannels_.clear();
  bound_ = true;
  // Stays -1 when there is no controller, which keeps Update from indexing the arrays emptied
  // above.
  state_ = -1;
  stateTime_ = blendDuration_ = blendElapsed_ = 0.f;
  if (!controller_) return;
  for (const AnimatorState& s : controller_->states) {
    // Records where this state's channels begin. States with 2, 0 and 3 bound channels give 0, 2,
    // 2 and, with the closing entry, 5.
    stateChannels_.push_back(channels_.size());
    for (const AnimatorChannel& c : s.channels) {
      // Channels naming the same bone share one entry, in whichever states they are, so its rest
      // is captured once and crossfades between states work on the same offsets.
      int index = -1;
      for (size_t i = 0; i < bones_.size() && index < 0; ++i)
        if (bones_[i].name == c.bone) index = static_cast<int>(i);
      if (index < 0) {
        Transform* t = FindDescendant(transform(), c.bone);
        if (!t) {
          // The prefix keeps a bone's warning from silencing one for a parameter of the same name.
          // The channel is dropped and the rest of the state still plays.
          if (warned_.insert("bone " + c.bone).second)
            Log::Write("Animator on " + gameObject().Path() + ": no bone " + c.bone + " under it (" +
                       controller_->name + ")");
          continue;
        }
        Bone bone;
        bone.transform = t;
        bone.name = c.bone;
        bone.restPosition = t->localPosition();
        bone.restRotation = t->localRotation();
        bone.restScale = t->localScale();
        bones_.push_back(bone);
        index = static_cast<int>(bones_.size()) - 1;
      }
      // Holds for every state once one channel scales the bone, so a state that leaves the scale
      // alone brings it back to rest.
      bones_[index].scaled = bones_[index].scaled || c.scalesBone;
      // Points into the controller's own vectors, as the bone names do, so those must not be
      // resized while bound.
      channels_.push_back({index, &c});
    }
  }
  // The closing entry lets ApplyPose read i + 1 for the last state too.
  stateChannels_.push_back(channels_.size());
  state_ = controller_->defaultState;
}

int Animator::Lookup(std::string_view name, AnimatorParameterType type, bool orTrigger) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i >= 0) {
    const AnimatorParameterType actual = controller_->parameters[i].type;
    if (actual == type || (orTrigger && actual == AnimatorParameterType::Trigger)) return i;
  }
  // Keyed by name alone, so asking for the same name as a different type later stays silent.
  if (warned_.find(name) == warned_.end()) {
    warned_.emplace(name);
    Log::Write("Animator on " + gameObject().Path() + ": no " + TypeLabel(type) + " parameter " + std::string(name) +
               (controller_ ? " in " + controller_->name : std::string(" (no controller)")));
  }
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Flags are stored as 1 or 0 among the floats, and conditions test them against zero.
  if (int i = Lookup(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[i] != 0.f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Lookup(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i] : 0.f;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Lookup(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Lookup(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0.f;
}

// The view points into the controller's text and is good only while that controller lives.
std::string_view Animator::currentStateName() const {
  return controller_ && state_ >= 0 ? std::string_view(controller_->states[state_].name) : std::string_view();
}

void Animator::Update() {
  if (!controller_ || state_ < 0 || speed == 0.f) return;  // speed 0: nothing moves, nothing is consumed
  // Comes before the clocks advance, so a state entered now already plays this frame: with a blend
  // of 0.2 and a step of 0.05 its first pose has weight 0.25.
  TakeTransition();
  const float dt = world().time().deltaTime * speed;
  stateTime_ += dt;
  if (blendDuration_ > 0.f) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) blendDuration_ = blendElapsed_ = 0.f;
  }
  ApplyPose();
}

void Animator::TakeTransition() {
  for (const AnimatorTransition& t : controller_->transitions) {
    // Skipping the current state stops an Any transition from restarting it every frame while its
    // bool stays true. Its triggers are not consumed either.
    if ((t.from != AnimatorController::kAnyState && t.from != state_) || t.to == state_) continue;
    bool pass = true;
    for (const AnimatorCondition& c : t.conditions) pass = pass && (values_[c.parameter] != 0.f) == c.value;
    if (!pass) continue;
    // Triggers are cleared only after all conditions passed, so a transition that fails leaves
    // them waiting for another.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0.f;
    Enter(t.to, t.blend);
    return;
  }
}

void Animator::Enter(int state, float blend) {
  // These are the offsets last written, already blended if a crossfade was running, so
  // interrupting one causes no jump. Before the first pose they are zero, which is the rest pose.
  for (Bone& b : bones_) {
    b.fromPosition = b.position;
    b.fromRotation = b.rotation;
    b.fromScale = b.scale;
  }
  state_ = state;
  stateTime_ = 0.f;
  blendDuration_ = blend;
  blendElapsed_ = 0.f;
}

void Animator::ApplyPose() {
  // Each frame starts from no offset. Scale starts at 0, not 1, because it is added to the rest
  // scale.
  for (Bone& b : bones_) {
    b.position = glm::vec3(0.f);
    b.rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    b.scale = glm::vec3(0.f);
  }
  const float t = stateTime_;
  for (size_t i = stateChannels_[state_]; i < stateChannels_[state_ + 1]; ++i) {
    const AnimatorChannel& c = *channels_[i].channel;
    Bone& b = bones_[channels_[i].bone];
    switch (c.kind) {
      case AnimatorChannelKind::Swing: {
        // With amplitude 30, frequency 0.5 and phase 0, at 0.5 s the sine's argument is a quarter
        // turn, giving 30 degrees.
        const float degrees = c.amplitude * std::sin(kTwoPi * c.frequency * t + c.phase);
        b.rotation = b.rotation * glm::angleAxis(glm::radians(degrees), c.axis);
        break;
      }
      case AnimatorChannelKind::Bob:
        b.position += c.axis * (c.amplitude * std::sin(kTwoPi * c.frequency * t + c.phase));
        break;
      case AnimatorChannelKind::Spin:
        // The remainder keeps the angle small however long the state plays: 90 degrees per second
        // for 5 s is 450, applied as 90.
        b.rotation = b.rotation * glm::angleAxis(glm::radians(std::fmod(c.rate * t, 360.f)), c.axis);
        break;
      case AnimatorChannelKind::Pose:
        b.position += c.position;
        b.rotation = b.rotation * c.rotation;
        b.scale += c.scale;
        break;
    }
  }
  const float w = blendDuration_ > 0.f ? blendElapsed_ / blendDuration_ : 1.f;
  for (Bone& b : bones_) {
    // The blend is stored back into the offsets, where Enter picks it up. Bones the new state
    // doesn't move fade towards rest.
    if (w < 1.f) {
      b.position = glm::mix(b.fromPosition, b.position, w);
      b.rotation = glm::slerp(b.fromRotation, b.rotation, w);
      b.scale = glm::mix(b.fromScale, b.scale, w);
    }
    if (Transform* tr = b.transform.get()) {
      tr->SetLocalPosition(b.restPosition + b.position);
      // Offset on the right: it turns the bone about its own rest axes, not its parent's.
      tr->SetLocalRotation(b.restRotation * b.rotation);
      if (b.scaled) tr->SetLocalScale(b.restScale + b.scale);
    }
  }
}

}  // namespace engine
