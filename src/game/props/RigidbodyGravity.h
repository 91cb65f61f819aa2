#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A prop that falls harder than the world pulls (or softer, below zero), then
// shrinks away and is removed about 6 s after its first frame.
class RigidbodyGravity : public engine::Component {
  SINKHOLE_COMPONENT(RigidbodyGravity)
 public:
  float m_upGravity = 1.f;  // multiple of the world gravity added every physics step
  engine::Ref<engine::Rigidbody> m_rigidbody;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  static void Describe(engine::ComponentTypeBuilder<RigidbodyGravity>& t);

 private:
  engine::Routine ShrinkAway();
};

}  // namespace game
