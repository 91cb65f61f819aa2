/*
 * Passes a component's body calls on to the physics world under physicsId, which is 0 while there
 * is no body. Mass, gravity, the kinematic flag and constraints are also stored in the component,
 * so setting them without a body still records the value. Velocities live only in the world:
 * without a body they read as zero, and setting them does nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
physics::PhysicsWorld* Bullet(const Rigidbody& rb) {
  auto* scene = PhysicsScene::Of(rb.world());
  return scene && rb.physicsId ? &scene->world() : nullptr;
}
// Bodies are built at the next physics step; a request that must not be lost
// before then (a first-frame sleep, the first step's force) builds it now.
physics::PhysicsWorld* BuiltBullet(const Rigidbody& rb) {
  // Sync runs only for an active, enabled component whose id is still 0; Bullet then checks the id
  // again, so a body that was not built gives null.
  auto* scene = PhysicsScene::Of(rb.world());
  if (scene && !rb.physicsId && rb.isActiveAndEnabled()) scene->Sync();
  return Bullet(rb);
}
}  // namespace

void Rigidbody::OnEnable() {
  if (auto* scene = PhysicsScene::Of(world())) scene->Register(*this);
}
void Rigidbody::OnDisable() {
  if (auto* scene = PhysicsScene::Of(world())) scene->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (auto* w = Bullet(*this)) w->SetMass(physicsId, mass);
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (auto* w = Bullet(*this)) w->SetUseGravity(physicsId, use);
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // SetBodyType rebuilds the collision objects and zeroes the velocities, so an unchanged flag
  // must not get that far.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (auto* w = Bullet(*this))
    w->SetBodyType(physicsId, kinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
}
void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  if (auto* scene = PhysicsScene::Of(world())) scene->ApplyConstraints(*this);
}

glm::vec3 Rigidbody::velocity() const {
  auto* w = Bullet(*this);
  return w ? w->LinearVelocity(physicsId) : glm::vec3(0.f);
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (auto* w = Bullet(*this)) w->SetLinearVelocity(physicsId, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
  auto* w = Bullet(*this);
  return w ? w->AngularVelocity(physicsId) : glm::vec3(0.f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
  if (auto* w = Bullet(*this)) w->SetAngularVelocity(physicsId, v);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  auto* w = BuiltBullet(*this);
  if (!w || isKinematic_) return;
  // A mass of zero or less counts as 1, which keeps the divisions below finite.
  const float m = mass_ > 0.f ? mass_ : 1.f;
  switch (mode) {
    case ForceMode::Force:
      w->AddAcceleration(physicsId, force / m);
      break;
    case ForceMode::Acceleration:
      w->AddAcceleration(physicsId, force);
      break;
    case ForceMode::Impulse:
      // Takes effect at once instead of during the next step: an impulse of 6 on mass 2 adds 3 to
      // the velocity.
      w->SetLinearVelocity(physicsId, w->LinearVelocity(physicsId) + force / m);
      break;
    case ForceMode::VelocityChange:
      w->SetLinearVelocity(physicsId, w->LinearVelocity(physicsId) + force);
      break;
  }
}

void Rigidbody::Sleep() {
  if (auto* w = BuiltBullet(*this)) w->Sleep(physicsId);
}
void Rigidbody::WakeUp() {
  if (auto* w = Bullet(*this)) w->WakeUp(physicsId);
}
bool Rigidbody::IsSleeping() const {
  auto* w = Bullet(*this);
  return w && w->IsSleeping(physicsId);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  // The current rotation is passed as the target, so only the position changes.
  if (auto* w = Bullet(*this)) w->MoveKinematic(physicsId, position, w->BodyRotation(physicsId));
}

}  // namespace engine
