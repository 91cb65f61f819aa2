#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// Base of the gameplay scene's managers: one registered instance per type,
// found or created on demand; a duplicate destroys its own object at creation.
template <class T>
class AbstractSingleton : public engine::Component {
 public:
  // The registered instance; otherwise the first active one in the scene;
  // otherwise a new object named after the type carrying a fresh T (whose
  // configured references are then empty, so its operations do nothing),
  // which gives way to the next configured T that wakes (a scene's own).
  static T* Instance() {
    if (T* t = Registered()) return t;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (T* found = world->FindFirstActive<T>()) {
      registered_ = found;
      return found;
    }
    engine::GameObject& object = world->CreateObject(std::string(T::kTypeName));
    T& created = object.AddComponent<T>();  // its creation step registers it
    registered_ = &created;
    standIn_ = &created;
    return &created;
  }
  // The registered instance without creating one (null when none is alive).
  static T* Registered() {
    T* t = registered_.get();
    return t && !t->isDestroyed() ? t : nullptr;
  }

  // Derived types that override Awake call this first and stop if isDestroyed().
  void Awake() override {
    if (T* existing = Registered(); existing && existing != this) {
      // A stand-in made on demand (say, while the old scene was going) must not beat the scene's own.
      if (existing != standIn_.get()) {
        world().Destroy(gameObject());
        return;
      }
      world().Destroy(existing->gameObject());
    }
    registered_ = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> registered_;
  static inline engine::Ref<T> standIn_;  // the last one Instance() had to create
};

}  // namespace game
