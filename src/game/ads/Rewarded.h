#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A reward action: one method of the requesting component, run once per
// reward event and never on an early close or a failure. The reward may come
// after a scene reload destroyed the requester; then it does nothing.
class Rewarded {
 public:
  Rewarded() = default;
  template <class T>
  Rewarded(T& owner, void (T::*method)())
      : owner_(&owner), action_([method](engine::Component& c) { (static_cast<T&>(c).*method)(); }) {}

  explicit operator bool() const { return static_cast<bool>(action_); }
  void operator()() const {
    engine::Component* owner = owner_.get();
    if (owner && !owner->isDestroyed() && action_) action_(*owner);
  }

 private:
  engine::Ref<engine::Component> owner_;
  std::function<void(engine::Component&)> action_;
};

}  // namespace game
