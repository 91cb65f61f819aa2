#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// Declares a component's type name, used by content files, delayed calls and logs.
#define SINKHOLE_COMPONENT(Type)                       \
 public:                                               \
  static constexpr std::string_view kTypeName = #Type; \
  std::string_view TypeName() const override {         \
    return kTypeName;                                  \
  }                                                    \
                                                       \
 private:

// Base of everything attached to a GameObject. The world calls the lifecycle
// steps; components never call them on each other.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual std::string_view TypeName() const = 0;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the scene, and not queued for destruction.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyQueued_; }
  uint64_t creationIndex() const { return creationIndex_; }

  // Timed routines run on this component and end with it (or when its object
  // stops being active in the scene).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls the operation registered under `method` for this component's type
  // after `delaySeconds` of scaled time; dropped if the component is destroyed.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke();

  // Lifecycle steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that keeps these defaults is left out of their phase from its first call on.
  virtual void FixedUpdate() { steps_ &= ~kFixedUpdateStep; }
  virtual void Update() { steps_ &= ~kUpdateStep; }
  virtual void LateUpdate() { steps_ &= ~kLateUpdateStep; }
  // Builds what only the picture reads (a mesh made to be drawn); see World::PrepareToDraw.
  virtual void PrepareToDraw() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger contacts, delivered after each physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  // Called from a constructor: while active and enabled, the component is on its world's
  // roster of its type (World::Roster), for systems that visit every one of them each frame.
  void Enlist() { enlisted_ = true; }
  // Called from a constructor: while active and enabled, PrepareToDraw runs before every drawn frame.
  void EnlistForDrawing() { drawn_ = true; }

 private:
  friend class World;
  friend class GameObject;

  static constexpr uint8_t kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4;

  GameObject* object_ = nullptr;
  uint64_t creationIndex_ = 0;
  bool enlisted_ = false;
  bool drawn_ = false;  // on the world's roster of PrepareToDraw while active and enabled
  uint8_t steps_ = kFixedUpdateStep | kUpdateStep | kLateUpdateStep;  // the per-frame steps it may have
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
