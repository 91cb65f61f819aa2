/*
 * Mirrors a world's rigid bodies and colliders into the physics simulation and brings the results
 * back. Components register into pending lists, and Sync turns those into bodies and shapes. Step
 * then pushes changed transforms in, simulates, writes moved poses back and delivers trigger
 * callbacks. Each entry keeps the last synced pose and transform version, which is how the scene
 * tells outside changes from its own writes.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool SamePose(const glm::vec3& p0, const glm::quat& r0, const glm::vec3& p1, const glm::quat& r1) {
  constexpr float kEps = 1e-6f;
  const glm::vec3 dp = glm::abs(p0 - p1);
  if (dp.x > kEps || dp.y > kEps || dp.z > kEps) return false;
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // ignored; a magnitude of 1 means equal.
  return std::abs(std::abs(glm::dot(r0, r1)) - 1.f) <= kEps;
}

// Calls a trigger step on every live component of an object (and of the
// object carrying its body, when that is another one).
template <class Fn>
void Deliver(GameObject& object, Rigidbody* body, std::vector<Component*>& recipients, Fn&& call) {
  auto deliverTo = [&](GameObject& o) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    // A callback may add components (the list may move) or destroy them (they stay until the frame ends).
    recipients.clear();
    for (const auto& c : o.components()) recipients.push_back(c.get());
    for (Component* c : recipients)
      if (!c->isDestroyed()) call(*c);
  };
  deliverTo(object);
  if (body && &body->gameObject() != &object) deliverTo(body->gameObject());
}

}  // namespace

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  world_.physics = this;
}

// The world must go first (its colliders unregister here as they are destroyed).
PhysicsScene::~PhysicsScene() = default;

PhysicsScene* PhysicsScene::Of(World& world) {
  // Null both when the world has no physics set and when it is of another type, so callers must
  // check the result.
  return dynamic_cast<PhysicsScene*>(world.physics);
}

// ------------------------------------------------------------------ registration

void PhysicsScene::Register(Collider& collider) {
  // Only queued: pose, body and mesh are read when Sync builds the collider, at the next step or
  // raycast.
  pendingColliders_.push_back(&collider);
}

void PhysicsScene::Unregister(Collider& collider) {
  // The collider may be waiting, built or neither, so both places are cleared; finding nothing is
  // fine.
  std::erase_if(pendingColliders_, [&](const Ref<Collider>& r) { return r.get() == &collider; });
  RemoveColliderEntry(collider);
}

void PhysicsScene::Register(Rigidbody& body) {
  pendingBodies_.push_back(&body);
}

void PhysicsScene::Unregister(Rigidbody& rb) {
  std::erase_if(pendingBodies_, [&](const Ref<Rigidbody>& r) { return r.get() == &rb; });
  auto it = rigidbodyBodies_.find(&rb);
  if (it == rigidbodyBodies_.end()) return;
  const physics::BodyId id = it->second;
  rigidbodyBodies_.erase(it);
  // Colliders of the body that stay enabled are rebuilt on their own (static) next step.
  std::vector<Collider*> orphans;
  // Collected first because RemoveColliderEntry erases from colliders_, which must not happen
  // while this loop walks it.
  for (auto& [key, entry] : colliders_)
    if (entry.body == id)
      if (Collider* c = entry.collider.get()) orphans.push_back(c);
  for (Collider* c : orphans) {
    RemoveColliderEntry(*c);
    if (c->isActiveAndEnabled()) pendingColliders_.push_back(c);
  }
  physics_.DestroyBody(id);
  bodies_.erase(id);
  rb.physicsId = 0;
}

void PhysicsScene::RemoveColliderEntry(Collider& collider) {
  auto it = colliders_.find(&collider);
  if (it == colliders_.end()) return;
  colliderById_.erase(it->second.id);
  // A static collider owns its holder body, so the two go together. One on a rigid body is only
  // taken off it, and an id of 0 means no shape was made.
  if (it->second.ownsBody) {
    physics_.DestroyBody(it->second.body);
    bodies_.erase(it->second.body);
  } else if (it->second.id) {
    physics_.RemoveCollider(it->second.id);
  }
  collider.physicsId = 0;
  colliders_.erase(it);
}

void PhysicsScene::OnMeshChanged(Collider& collider) {
  auto it = colliders_.find(&collider);
  auto* meshCollider = dynamic_cast<MeshCollider*>(&collider);
  // A collider still in the queue has no entry yet; it reads its current mesh when it is built.
  if (it == colliders_.end() || !meshCollider) return;
  auto mesh = meshCollider->sharedMesh();
  // Replacing the mesh in place keeps the collider's id and body. A null or empty mesh falls
  // through instead: the old shape is removed, and the next Sync records an entry without one.
  if (it->second.id && mesh && !mesh->indices.empty()) {
    physics_.SetColliderMesh(it->second.id, mesh->vertices, mesh->indices);
    return;
  }
  // No shape yet (it was empty): build it afresh.
  RemoveColliderEntry(collider);
  pendingColliders_.push_back(&collider);
}

physics::BodyId PhysicsScene::BodyIdOf(const Rigidbody& body) const {
  auto it = rigidbodyBodies_.find(&body);
  // 0 means the body has not been built, for example because it is still queued.
  return it == rigidbodyBodies_.end() ? 0 : it->second;
}

// ------------------------------------------------------------------ building

void PhysicsScene::ApplyConstraints(const Rigidbody& rb) {
  const int c = rb.constraints();
  // Without an id there is nothing to constrain yet; BuildBody calls this again once it has set
  // one.
  if (rb.physicsId)
    physics_.SetConstraints(rb.physicsId, glm::bvec3(c & kFreezePositionX, c & kFreezePositionY, c & kFreezePositionZ),
                            glm::bvec3(c & kFreezeRotationX, c & kFreezeRotationY, c & kFreezeRotationZ));
}

physics::BodyId PhysicsScene::BuildBody(Rigidbody& rb) {
  // Sync and BodyFor can both ask for the same body, so a second call returns the first one's id.
  if (auto it = rigidbodyBodies_.find(&rb); it != rigidbodyBodies_.end()) return it->second;
  const Transform& t = rb.transform();
  physics::BodyDesc desc;
  desc.type = rb.isKinematic() ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
  desc.mass = rb.mass();
  desc.position = t.position();
  desc.rotation = t.rotation();
  desc.layer = rb.gameObject().layer;
  desc.useGravity = rb.useGravity();
  desc.linearDamping = rb.drag;
  desc.angularDamping = rb.angularDrag;
  const physics::BodyId id = physics_.CreateBody(desc);
  // Noted for the rest check at the end of Sync, which runs after the colliders are attached.
  if (desc.type == physics::BodyType::Dynamic) built_.push_back(id);
  rb.physicsId = id;
  // Must be set before colliders are moved below: BuildCollider comes back here through BodyFor,
  // and this entry makes that call return at once instead of creating a second body.
  rigidbodyBodies_[&rb] = id;
  BodyEntry entry;
  entry.id = id;
  entry.owner = &rb.gameObject();
  entry.transform = &t;
  entry.rigidbody = &rb;
  // Version and pose are recorded together, so the next PushPlacements sees this transform as
  // already in step.
  entry.syncedVersion = t.changeVersion();
  entry.position = desc.position;
  entry.rotation = desc.rotation;
  bodies_[id] = entry;
  ApplyConstraints(rb);
  // Colliders built before the body existed move onto it.
  std::vector<Collider*> moved;
  for (auto& [key, e] : colliders_)
    if (Collider* c = e.collider.get(); c && e.body != id && c->attachedRigidbody() == &rb) moved.push_back(c);
  for (Collider* c : moved) {
    RemoveColliderEntry(*c);
    BuildCollider(*c);
  }
  return id;
}

// A collider under an active rigid body gets that body, built now if it is still queued. Any other
// gets a static holder of its own, and ownHolder tells the caller to destroy that holder along
// with the collider.
physics::BodyId PhysicsScene::BodyFor(Collider& collider, bool& ownHolder) {
  ownHolder = false;
  if (Rigidbody* rb = collider.attachedRigidbody()) return BuildBody(*rb);
  ownHolder = true;
  const Transform& t = collider.transform();
  physics::BodyDesc desc;
  desc.type = physics::BodyType::Static;
  desc.position = t.position();
  desc.rotation = t.rotation();
  desc.layer = collider.gameObject().layer;
  const physics::BodyId id = physics_.CreateBody(desc);
  BodyEntry entry;
  entry.id = id;
  entry.owner = &collider.gameObject();
  entry.transform = &t;
  entry.syncedVersion = t.changeVersion();
  entry.position = desc.position;
  entry.rotation = desc.rotation;
  bodies_[id] = entry;
  return id;
}

// Expresses the collider's pose in the body's frame, undoing the body's position and rotation but
// not its scale. With no rotation, a body at x = 10 and a collider at x = 12 with scale 2 and
// center x = 1 give a local x of 2 + 1 * 2 = 4.
physics::ShapeDesc PhysicsScene::ShapeOf(Collider& collider, const GameObject& bodyOwner) const {
  physics::ShapeDesc shape;
  const Transform& ct = collider.transform();
  const Transform& bt = bodyOwner.transform();
  const glm::quat bodyRotation = bt.rotation();
  const glm::vec3 scale = ct.lossyScale();
  const glm::quat relRotation = glm::normalize(glm::inverse(bodyRotation) * ct.rotation());
  const glm::vec3 relPosition = glm::inverse(bodyRotation) * (ct.position() - bt.position());
  shape.localRotation = relRotation;
  shape.localPosition = relPosition + relRotation * (collider.center * scale);
  // A negative scale still mirrors where the center lands, but the shape itself takes only the
  // magnitude.
  shape.scale = glm::abs(scale);
  if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
    shape.kind = physics::ShapeKind::Box;
    shape.halfExtents = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
    shape.kind = physics::ShapeKind::Sphere;
    shape.radius = sphere->radius;
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
    shape.kind = physics::ShapeKind::Capsule;
    shape.radius = capsule->radius;
    shape.height = capsule->height;
  } else if (auto* cylinder = dynamic_cast<CylinderCollider*>(&collider)) {
    shape.kind = physics::ShapeKind::Cylinder;
    shape.radius = cylinder->radius;
    shape.height = cylinder->height;
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
    shape.kind = physics::ShapeKind::Mesh;
    if (auto m = mesh->sharedMesh()) {
      shape.meshVertices = m->vertices;
      shape.meshIndices = m->indices;
    }
  }
  return shape;
}

void PhysicsScene::BuildCollider(Collider& collider) {
  // A collider that already has an entry keeps it, so being queued twice does no harm.
  if (colliders_.count(&collider) || !collider.isActiveAndEnabled()) return;
  if (auto* mesh = dynamic_cast<MeshCollider*>(&collider))
    if (!mesh->sharedMesh() || mesh->sharedMesh()->indices.empty()) {
      // An empty mesh has no shape yet; it is built when a mesh arrives.
      ColliderEntry entry;
      entry.collider = &collider;
      entry.transform = &collider.transform();
      colliders_[&collider] = entry;
      return;
    }
  bool ownsBody = false;
  const physics::BodyId body = BodyFor(collider, ownsBody);
  // BodyFor has to run first, since it fills the bodies_ entry read here. The owner may be a
  // parent of the collider's object.
  const physics::ShapeDesc shape = ShapeOf(collider, *bodies_[body].owner.get());
  ColliderEntry entry;
  entry.collider = &collider;
  entry.transform = &collider.transform();
  entry.body = body;
  entry.ownsBody = ownsBody;
  entry.id = physics_.AddCollider(body, shape, collider.isTrigger);
  // This version and the body's write count form the baseline from which PushPlacements measures
  // later changes.
  entry.syncedVersion = collider.transform().changeVersion();
  entry.bodyStepWrites = bodies_[body].stepWrites;
  entry.localPosition = shape.localPosition;
  entry.localRotation = shape.localRotation;
  entry.scale = shape.scale;
  collider.physicsId = entry.id;
  colliders_[&collider] = entry;
  if (entry.id) colliderById_[entry.id] = &collider;
  if (!entry.id) return;
  // Applies pairs that were ignored before this collider had an id, and applies them again after a
  // rebuild. A partner without an id is passed over; the pair is applied when that one is built.
  for (auto& [key, pair] : ignored_) {
    // The keys' addresses first: only a pair naming this one is worth looking its colliders up.
    if (key.first != &collider && key.second != &collider) continue;
    auto& [a, b] = pair;
    Collider* other = a.get() == &collider ? b.get() : b.get() == &collider ? a.get() : nullptr;
    if (other && other->physicsId) physics_.IgnoreCollisionOfNew(entry.id, other->physicsId);
  }
}

void PhysicsScene::Sync() {
  // A moved-from list is left in an unspecified state, so it is cleared before it is used again.
  auto bodies = std::move(pendingBodies_);
  pendingBodies_.clear();
  for (auto& ref : bodies)
    if (Rigidbody* rb = ref.get(); rb && rb->isActiveAndEnabled()) BuildBody(*rb);
  auto colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  for (auto& ref : colliders)
    if (Collider* c = ref.get()) BuildCollider(*c);
  // Once every new body has its shape and every solid it may rest on is there.
  if (built_.empty()) return;
  physics_.SleepThoseAtRest(built_);
  built_.clear();
}

// ------------------------------------------------------------------ stepping

void PhysicsScene::PushPlacements() {
  for (auto& [id, entry] : bodies_) {
    const Transform& t = *entry.transform;
    if (t.changeVersion() == entry.syncedVersion) continue;
    entry.syncedVersion = t.changeVersion();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    // The version also changes for a mere scale change, which the body does not need. The
    // comparison is with the last synced pose, so moves below the tolerance add up until they pass
    // it.
    if (SamePose(p, r, entry.position, entry.rotation)) continue;
    entry.position = p;
    entry.rotation = r;
    Rigidbody* rb = entry.rigidbody.get();
    if (rb && rb->isKinematic())
      physics_.MoveKinematic(id, p, r);
    else
      physics_.SetBodyPose(id, p, r);
  }
  // A collider whose placement or scale changed relative to its body (the hole growing).
  for (auto& [key, entry] : colliders_) {
    if (!entry.id) continue;
    const Transform& t = *entry.transform;
    if (t.changeVersion() == entry.syncedVersion) continue;
    // Relies on one pose write raising the version by one. If the version went from 5 to 8 and
    // stepWrites from 2 to 5, both grew by 3 and nothing else touched the transform; a version of
    // 9 would mean one more change.
    BodyEntry& body = bodies_[entry.body];
    // Changed only by the step writing its body's pose back: where it sits on the body is as it was.
    const bool onlyStepWrites = t.changeVersion() - entry.syncedVersion == body.stepWrites - entry.bodyStepWrites;
    // Both baselines advance together, even if the change is then skipped; moving only one would
    // upset the next comparison.
    entry.syncedVersion = t.changeVersion();
    entry.bodyStepWrites = body.stepWrites;
    Collider* c = entry.collider.get();
    GameObject* owner = body.owner.get();
    if (!c || !owner || onlyStepWrites) continue;
    const physics::ShapeDesc shape = ShapeOf(*c, *owner);
    if (SamePose(shape.localPosition, shape.localRotation, entry.localPosition, entry.localRotation) &&
        glm::all(glm::lessThanEqual(glm::abs(shape.scale - entry.scale), glm::vec3(1e-6f))))
      continue;
    entry.localPosition = shape.localPosition;
    entry.localRotation = shape.localRotation;
    entry.scale = shape.scale;
    physics_.SetColliderLocalPose(entry.id, shape.localPosition, shape.localRotation, shape.scale);
  }
}

void PhysicsScene::PullMovedBodies() {
  physics_.TakeMovedBodies(moved_);
  for (physics::BodyId id : moved_) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) continue;
    BodyEntry& entry = it->second;
    GameObject* owner = entry.owner.get();
    if (!owner) continue;
    const glm::vec3 p = physics_.BodyPosition(id);
    const glm::quat r = physics_.BodyRotation(id);
    if (SamePose(p, r, entry.position, entry.rotation)) continue;
    Transform& t = owner->transform();
    t.SetPositionAndRotation(p, r);
    // Counted so that PushPlacements can tell this write from a change made elsewhere, also for
    // colliders on child objects.
    ++entry.stepWrites;
    entry.position = p;
    entry.rotation = r;
    // Read after the write, so the next PushPlacements finds the body in step and does not send
    // the pose back.
    entry.syncedVersion = t.changeVersion();
  }
}

void PhysicsScene::DispatchTriggers() {
  physics_.TakeTriggerEvents(events_);
  for (const physics::TriggerEvent& e : events_) {
    auto a = colliderById_.find(e.trigger);
    auto b = colliderById_.find(e.other);
    // An id missing from the table belongs to a removed collider; its events, exits included, are
    // dropped.
    if (a == colliderById_.end() || b == colliderById_.end()) continue;
    // Both may be gone by now if an earlier callback disabled them.
    Collider* trigger = const_cast<Collider*>(a->second);
    Collider* other = const_cast<Collider*>(b->second);
    if (!colliders_.count(trigger) || !colliders_.count(other)) continue;
    auto call = [&e](Component& c, Collider& with) {
      switch (e.kind) {
        case physics::TriggerEvent::Enter:
          c.OnTriggerEnter(with);
          break;
        case physics::TriggerEvent::Stay:
          c.OnTriggerStay(with);
          break;
        case physics::TriggerEvent::Exit:
          c.OnTriggerExit(with);
          break;
      }
    };
    Deliver(trigger->gameObject(), trigger->attachedRigidbody(), recipients_, [&](Component& c) { call(c, *other); });
    // Checked again because the callbacks just run may have disabled either collider. The lookup
    // uses only the addresses.
    if (!colliders_.count(other) || !colliders_.count(trigger)) continue;
    Deliver(other->gameObject(), other->attachedRigidbody(), recipients_, [&](Component& c) { call(c, *trigger); });
  }
}

void PhysicsScene::Step(float dt) {
  // The order matters: Sync lets new components take part in this step, placements go in before
  // the simulation, and triggers come last so that callbacks see the updated transforms.
  Sync();
  PushPlacements();
  physics_.Step(dt);
  PullMovedBodies();
  DispatchTriggers();
}

// ------------------------------------------------------------------ queries

void PhysicsScene::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Pairs of colliders that are gone go now and then, never one search per call.
  if (ignored_.size() >= 2 * ignoredAfterPurge_ + 64) {
    // The limit grows with what the last purge kept: if 100 pairs remained, the next purge comes
    // at 2 * 100 + 64 = 264.
    std::erase_if(ignored_, [](const auto& entry) { return !entry.second.first || !entry.second.second; });
    ignoredAfterPurge_ = ignored_.size();
  }
  // Ordered by address, so (a, b) and (b, a) share one entry.
  const auto key = &a < &b ? std::make_pair<const Collider*, const Collider*>(&a, &b)
                           : std::make_pair<const Collider*, const Collider*>(&b, &a);
  if (ignore)
    ignored_[key] = {&a, &b};
  else
    ignored_.erase(key);
  // If either has no id yet, the pair waits in ignored_ until BuildCollider applies it.
  if (a.physicsId && b.physicsId) physics_.IgnoreCollision(a.physicsId, b.physicsId, ignore);
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  // Lets the ray hit colliders enabled since the last step. Transforms moved since then are not
  // pushed here; that happens only in Step.
  Sync();
  auto hit = physics_.Raycast(ray.origin, ray.direction, maxDistance, static_cast<uint32_t>(layerMask), true);
  if (!hit) return std::nullopt;
  auto it = colliderById_.find(hit->collider);
  if (it == colliderById_.end()) return std::nullopt;
  RaycastHit out;
  out.collider = const_cast<Collider*>(it->second);
  out.rigidbody = out.collider->attachedRigidbody();
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

}  // namespace engine
