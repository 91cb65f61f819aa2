#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

// Connects the world's Rigidbody and Collider components to the physics
// world. Components register when enabled; bodies and shapes are (re)built
// lazily at the next step, so the order components are created in never
// matters. A new body that lies at rest on something solid starts asleep
// (woken by whatever reaches it); one in the air starts falling. Each step: placements written by gameplay go to the
// bodies, the world steps, bodies that really moved are written back to their transforms (a resting object's change
// flag stays clear), then trigger calls go out.
class PhysicsScene final : public PhysicsBackend {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene() override;

  static PhysicsScene* Of(World& world);

  void Step(float dt) override;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void OnMeshChanged(Collider& collider);
  void ApplyConstraints(const Rigidbody& body);

  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask);
  physics::PhysicsWorld& world() { return physics_; }
  // Builds what is pending now (tests and queries that must see the latest state).
  void Sync();
  physics::BodyId BodyIdOf(const Rigidbody& body) const;

 private:
  // An entry lives only while its component is enabled, and the world delivers OnDisable (which
  // unregisters it) before it destroys anything: the transform it keeps is alive as long as it is,
  // so the walk over every entry at each step reads the transform's version with no Ref to check.
  struct BodyEntry {
    physics::BodyId id = 0;
    Ref<GameObject> owner;
    const Transform* transform = nullptr;  // the owner's
    Ref<Rigidbody> rigidbody;              // empty for the static holder of a lone collider
    uint64_t syncedVersion = 0;
    uint64_t stepWrites = 0;  // how often the step wrote the owner's pose back (each one change of the owner and below)
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  struct ColliderEntry {
    Ref<Collider> collider;
    const Transform* transform = nullptr;  // the collider's
    physics::BodyId body = 0;
    physics::ColliderId id = 0;
    bool ownsBody = false;  // a lone collider's static holder body
    uint64_t syncedVersion = 0;
    uint64_t bodyStepWrites = 0;  // the body's stepWrites when it was synced
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
  };

  void BuildCollider(Collider& collider);
  void RemoveColliderEntry(Collider& collider);
  physics::BodyId BodyFor(Collider& collider, bool& ownHolder);
  physics::BodyId BuildBody(Rigidbody& rb);
  physics::ShapeDesc ShapeOf(Collider& collider, const GameObject& bodyOwner) const;
  void PushPlacements();
  void PullMovedBodies();
  void DispatchTriggers();

  World& world_;
  physics::PhysicsWorld physics_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<physics::BodyId> built_;  // dynamic bodies built by the running Sync, to start asleep where at rest
  std::unordered_map<physics::BodyId, BodyEntry> bodies_;
  std::unordered_map<const Rigidbody*, physics::BodyId> rigidbodyBodies_;
  std::unordered_map<const Collider*, ColliderEntry> colliders_;
  std::unordered_map<physics::ColliderId, const Collider*> colliderById_;
  // Reused every step, so a step allocates nothing of its own.
  std::vector<physics::BodyId> moved_;
  std::vector<physics::TriggerEvent> events_;
  std::vector<Component*> recipients_;
  // Every ignored pair, so it survives either collider being (re)built; keyed by the two
  // addresses in order, so a level's few hundred pairs go in without a search each. A key
  // whose colliders are gone may come back for new ones at the same addresses: the refs tell.
  std::map<std::pair<const Collider*, const Collider*>, std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
  size_t ignoredAfterPurge_ = 0;
};

}  // namespace engine
