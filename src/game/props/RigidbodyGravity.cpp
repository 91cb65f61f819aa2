/*
 * Adds extra gravity on each physics step while a coroutine started in Start times the prop's
 * shrinking and removal.
 */
#include "game/props/RigidbodyGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kFallSeconds = 3.f;
constexpr float kShrinkSeconds = 3.f;
}  // namespace

void RigidbodyGravity::Describe(engine::ComponentTypeBuilder<RigidbodyGravity>& t) {
  t.Field("m_upGravity", &RigidbodyGravity::m_upGravity);
}

void RigidbodyGravity::Awake() {
  m_rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void RigidbodyGravity::Start() {
  StartCoroutine(ShrinkAway());
}

void RigidbodyGravity::FixedUpdate() {
  // Acceleration mode makes the push independent of mass; a factor of -1 adds a pull equal and
  // opposite to world gravity.
  if (engine::Rigidbody* body = m_rigidbody.get())
    body->AddForce(engine::Physics::gravity() * m_upGravity, engine::ForceMode::Acceleration);
}

engine::Routine RigidbodyGravity::ShrinkAway() {
  co_await engine::WaitForFrame{};
  co_await engine::WaitForSeconds{kFallSeconds};
  engine::TweenScale(transform(), glm::vec3(0.f), kShrinkSeconds).SetEase(engine::Ease::Linear);
  // Waits as long as the tween runs, so the object is destroyed only once it has had time to
  // shrink to nothing.
  co_await engine::WaitForSeconds{kShrinkSeconds};
  world().Destroy(gameObject());
}

}  // namespace game
