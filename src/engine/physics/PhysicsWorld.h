#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

// The 3D rigid-body world, addressed by ids. It owns every body and collider;
// callers keep ids, and calls with an unknown id do nothing (getters return zero or identity).
//
// A dynamic body's solid colliders are the children of one compound shape; every
// other collider (triggers, colliders of static and kinematic bodies) is a
// collision object of its own. Every child still counts as its own collider for
// trigger events, ray hits and ignored pairs. A dynamic body turns about its own origin
// (its centre of mass), whatever its colliders' offsets.
//
// Step() runs one fixed step. Trigger events and moved bodies are gathered after
// the step, never inside a Bullet callback, and wait until they are taken.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;
  // A global 32x32 matrix, all pairs colliding by default; seen by solid contacts,
  // triggers and the continuous sweep alike, from the next step on.
  void SetLayersCollide(int layerA, int layerB, bool collide);

  BodyId CreateBody(const BodyDesc& desc);
  // Removes the body and its colliders; their trigger pairs end without Exit events.
  void DestroyBody(BodyId body);
  // Returns 0 for an unknown body, or for a mesh on a dynamic body (meshes cannot move freely).
  ColliderId AddCollider(BodyId body, const ShapeDesc& shape, bool isTrigger);
  // Removing or disabling a collider ends its trigger pairs without Exit events.
  void RemoveCollider(ColliderId collider);
  void SetColliderEnabled(ColliderId collider, bool enabled);
  // Replaces a mesh collider's triangles in place: contacts far from the change are kept,
  // bodies near the change lose their stale contacts with it and are woken.
  void SetColliderMesh(ColliderId collider, const std::vector<glm::vec3>& vertices,
                       const std::vector<uint32_t>& indices);
  // Rebuilds the collider's shape; its contacts start over.
  void SetColliderLocalPose(ColliderId collider, glm::vec3 localPosition, glm::quat localRotation, glm::vec3 scale);
  void SetBodyLayer(BodyId body, int layer);

  // Teleport: no velocity is derived from the jump (also for kinematic bodies).
  void SetBodyPose(BodyId body, glm::vec3 position, glm::quat rotation);
  // Kinematic bodies reach the target at the next step and push what they sweep through;
  // for other body types this is a teleport.
  void MoveKinematic(BodyId body, glm::vec3 position, glm::quat rotation);
  glm::vec3 BodyPosition(BodyId body) const;
  glm::quat BodyRotation(BodyId body) const;
  void SetLinearVelocity(BodyId body, glm::vec3 velocity);
  glm::vec3 LinearVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId body) const;
  // Dynamic masses below 1e-4 are raised to it (zero would make the body static).
  void SetMass(BodyId body, float mass);
  float Mass(BodyId body) const;
  // Rebuilds the body's collision objects; velocities start from zero.
  void SetBodyType(BodyId body, BodyType type);
  void SetUseGravity(BodyId body, bool useGravity);
  // Per-axis locks in world axes; the locked parts of the velocity are cleared.
  void SetConstraints(BodyId body, glm::bvec3 freezePosition, glm::bvec3 freezeRotation);
  // Mass-independent; applies during the next Step only, so add it again every step.
  void AddAcceleration(BodyId body, glm::vec3 acceleration);
  void Sleep(BodyId body);
  void WakeUp(BodyId body);
  bool IsSleeping(BodyId body) const;
  void WakeBodiesInBox(glm::vec3 min, glm::vec3 max);
  // Puts to sleep each of these bodies that lies still on what it may touch: a static or kinematic
  // solid, a sleeping body, or another of them that does (a stack). A level's resting props then
  // cost nothing until something reaches them, instead of all being simulated until they settle;
  // those in the air or already moving stay awake. Returns how many went to sleep.
  int SleepThoseAtRest(const std::vector<BodyId>& bodies);

  // Solid contacts between the two colliders stop (or resume) from the next step on,
  // even while they touch. Trigger detection ignores this.
  void IgnoreCollision(ColliderId a, ColliderId b, bool ignore);
  // The same for a collider no step has seen yet (just added): nothing rested on it, so nothing wakes.
  void IgnoreCollisionOfNew(ColliderId added, ColliderId other);
  bool IsIgnoring(ColliderId a, ColliderId b) const;

  // Closest hit along the ray; maxDistance may be INFINITY. layerMask has one bit per layer.
  std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                                bool hitTriggers = true) const;

  // One fixed step of dt seconds, no substeps.
  void Step(float dt);
  // Trigger events of the steps since the last call, step by step, each step's in
  // (trigger, other) order: Enter for new touching pairs, Stay for continuing ones, Exit for ended ones.
  std::vector<TriggerEvent> TakeTriggerEvents();
  // The same into `out` (its contents replaced), allocating nothing once the buffers have grown.
  void TakeTriggerEvents(std::vector<TriggerEvent>& out);
  // Dynamic bodies whose pose changed in the steps since the last call, in id order.
  std::vector<BodyId> TakeMovedBodies();
  void TakeMovedBodies(std::vector<BodyId>& out);
  BodyId BodyOf(ColliderId collider) const;
  // Seconds spent inside Bullet's own step (collision detection and solver) since the world
  // was made: what the benchmark weighs the rest of a frame against.
  double BulletStepSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
