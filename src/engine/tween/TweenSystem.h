#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenSystem;
using TweenId = uint64_t;

// A handle to a running tween, for chaining its settings after creation.
class Tween {
 public:
  Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Called once when the tween reaches its end (not when it is killed or its object dies).
  Tween& OnComplete(InlineFunction<void()> done);
  TweenId id() const { return id_; }

 private:
  TweenSystem* system_;
  TweenId id_;
};

// Runs tweens in the frame update on scaled time. Several tweens may drive one
// property at once (each writes in turn, in creation order); a tween dies with
// the object it belongs to, without its completion call.
class TweenSystem {
 public:
  TweenSystem();
  // Held inline, as the tweens' states are kept for reuse: starting a tween allocates nothing.
  using Apply = InlineFunction<void(float)>;
  using Begin = InlineFunction<Apply(), 96>;
  // `begin` runs at the tween's first update (after any delay) and captures
  // the start value then, as tweening libraries do; the Apply it returns gets
  // the eased progress (0 at start, 1 at the end) every frame.
  Tween Start(GameObject& target, float duration, Begin begin);
  void Update(float deltaTime);
  // Stops every tween of the object; with complete, each jumps to its end and completes.
  void Kill(const GameObject& target, bool complete = false);
  void Kill(TweenId id);
  bool IsRunning(TweenId id) const;
  int CountFor(const GameObject& target) const;

 private:
  friend class Tween;
  struct State {
    TweenId id;
    Ref<GameObject> target;
    float duration;
    float delay = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::OutQuad;
    Begin begin;
    Apply apply;
    InlineFunction<void()> onComplete;
    bool dead = false;
  };
  State* Find(TweenId id);

  std::vector<std::unique_ptr<State>> tweens_;
  std::vector<std::unique_ptr<State>> spare_;  // ended tweens' states, for the next ones
  TweenId nextId_ = 1;
};

}  // namespace engine
