#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/MeshTopology.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/detail/BoxTriangleContact.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/CollisionCallbacks.h"
#include "engine/physics/detail/MeshShape.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/SweptDynamicsWorld.h"
#include "engine/physics/detail/WorldQueries.h"

namespace engine::physics {
namespace {

constexpr int kAllGroups = -1;             // filtering is ours (CollisionCallbacks), not Bullet's groups
constexpr float kMinMass = 1e-4f;          // a dynamic body with zero mass would turn static in Bullet
constexpr float kMaxRayLength = 10000.f;   // rays need finite ends; longer ones lose float precision
constexpr float kMeshChangeMargin = 0.1f;  // bodies this close to a changed mesh outline lose their contacts
constexpr float kRestGap = 0.01f;          // a body this close above its support is at rest on it

// Bullet's pools of contact manifolds and pair algorithms are filled in whole when the world is
// made (4096 of each by default: 4.4 MB written at once). The busiest level peaks at about 210
// manifolds and 720 pair algorithms; beyond the pools Bullet takes each one from the heap, the same
// objects with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
  return info;
}

struct Collider {
  ColliderId id = 0;
  BodyId body = 0;
  ShapeDesc desc;  // mesh vertices unscaled, as given
  bool trigger = false;
  bool enabled = true;
  std::unique_ptr<btCollisionShape> primitive;  // box, sphere, capsule
  std::unique_ptr<MeshShape> mesh;              // mesh colliders
  std::unique_ptr<btCollisionObject> object;    // own object: triggers and static/kinematic solids
  bool inCompound = false;                      // a child of its dynamic body's compound

  btCollisionShape* Shape() const { return mesh ? mesh->shape() : primitive.get(); }
};

struct Body {
  BodyId id = 0;
  BodyDesc desc;
  glm::bvec3 freezePosition{false};
  glm::bvec3 freezeRotation{false};
  std::vector<ColliderId> colliders;
  btTransform pose = btTransform::getIdentity();      // static and kinematic bodies; dynamic ones ask `rigid`
  std::unique_ptr<btCompoundShape> compound;          // dynamic only: the solid colliders
  std::unique_ptr<btRigidBody> rigid;                 // dynamic only
  btTransform lastPose = btTransform::getIdentity();  // dynamic: pose after the last step, to tell real motion
  glm::vec3 acceleration{0.f};
};

bool SameTransform(const btTransform& a, const btTransform& b) {
  auto same = [](const btVector3& u, const btVector3& v) { return u.x() == v.x() && u.y() == v.y() && u.z() == v.z(); };
  return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
         same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

std::vector<glm::vec3> Scaled(const std::vector<glm::vec3>& vertices, glm::vec3 scale) {
  std::vector<glm::vec3> out(vertices.size());
  std::transform(vertices.begin(), vertices.end(), out.begin(), [scale](const glm::vec3& v) { return v * scale; });
  return out;
}

// The world box of a local box under a transform.
void TransformBox(const btTransform& t, const Aabb& box, float margin, btVector3& min, btVector3& max) {
  min = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  max = -min;
  for (int corner = 0; corner < 8; ++corner) {
    const btVector3 local(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z);
    const btVector3 p = t * local;
    min.setMin(p);
    max.setMax(p);
  }
  min -= btVector3(margin, margin, margin);
  max += btVector3(margin, margin, margin);
}

}  // namespace

struct PhysicsWorld::Impl {
  CollisionFilter filter;  // first in, last out: Bullet's callbacks read it until the world is gone
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxTriangle =
      MakeBoxTriangleContacts(configuration);  // outlives the dispatcher
  std::unique_ptr<btCollisionDispatcher> dispatcher = MakeFilteringDispatcher(&configuration, &filter);
  btDbvtBroadphase broadphase;
  std::unique_ptr<btOverlapFilterCallback> broadphaseFilter = MakeBroadphaseFilter();
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world =
      MakeSweptDynamicsWorld(dispatcher.get(), &broadphase, &solver, &configuration);

  glm::vec3 gravity{0.f, -9.81f, 0.f};
  std::map<BodyId, Body> bodies;  // ordered maps: every walk over them is in id order, so runs repeat exactly
  std::map<ColliderId, Collider> colliders;
  std::vector<Body*> dynamic;  // the bodies with a rigid, in id order (a map's nodes stay where they are)
  std::set<ColliderId> triggers;
  TriggerTracker tracker;
  std::vector<TriggerEvent> events;
  std::vector<BodyId> moved;                   // may repeat a body moved in several steps: made unique when taken
  std::vector<TriggerTracker::Pair> touching;  // reused every step
  std::vector<btCollisionObject*> nearby;      // reused by every box query
  BodyId nextBody = 1;
  ColliderId nextCollider = 1;
  double bulletSeconds = 0.0;

  Impl() {
    InstallGlobalCallbacks();
    RegisterBoxTriangleContacts(*dispatcher, *boxTriangle);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(broadphaseFilter.get());
    world->setGravity(ToBt(gravity));
    world->setForceUpdateAllAabbs(false);  // static objects only move through us, and we update their boxes then
    // Box-on-triangle contacts by face clipping: with the default single-point contacts a quarter of
    // boxes sliding over the cut ground still trip on its internal edges (the edge fix covers round shapes).
    world->getDispatchInfo().m_enableSatConvex = true;
  }

  ~Impl() {
    // The Bullet world reaches into every object it still holds when it goes: take them all out first.
    for (auto& [id, body] : bodies) {
      for (ColliderId c : body.colliders) Detach(body, colliders.at(c));
      if (body.rigid) world->removeRigidBody(body.rigid.get());
    }
  }

  Body* FindBody(BodyId id) {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : &it->second;
  }
  const Body* FindBody(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : &it->second;
  }
  Collider* FindCollider(ColliderId id) {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : &it->second;
  }
  const Collider* FindCollider(ColliderId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : &it->second;
  }
  Body* DynamicBody(BodyId id) {
    Body* body = FindBody(id);
    return body && body->rigid ? body : nullptr;
  }

  static btTransform BodyTransform(const Body& body) {
    return body.rigid ? body.rigid->getWorldTransform() : body.pose;
  }

  btCollisionObject* ObjectOf(const Collider& c) const {
    if (c.object) return c.object.get();
    return c.inCompound ? bodies.at(c.body).rigid.get() : nullptr;
  }

  void BuildShape(Collider& c) {
    c.primitive.reset();
    c.mesh.reset();
    if (c.desc.kind == ShapeKind::Mesh)
      c.mesh = std::make_unique<MeshShape>(Scaled(c.desc.meshVertices, c.desc.scale), c.desc.meshIndices);
    else
      c.primitive = MakePrimitiveShape(c.desc);
    TagShape(c.Shape(), c.id, c.trigger, &filter);
  }

  void ApplyGravity(Body& b) {
    int flags = b.rigid->getFlags();
    flags = b.desc.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
    b.rigid->setFlags(flags);
    b.rigid->setGravity(b.desc.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  }

  void ApplyFactors(Body& b) {
    auto factor = [](glm::bvec3 frozen) {
      return btVector3(frozen.x ? 0.f : 1.f, frozen.y ? 0.f : 1.f, frozen.z ? 0.f : 1.f);
    };
    b.rigid->setLinearFactor(factor(b.freezePosition));
    b.rigid->setAngularFactor(factor(b.freezeRotation));
    // The factors only scale what is added later; the locked part of the current motion goes now.
    b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() * b.rigid->getLinearFactor());
    b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() * b.rigid->getAngularFactor());
  }

  void RefreshMass(Body& b) {
    btCompoundShape& shape = *b.compound;
    btVector3 inertia(0, 0, 0);
    if (shape.getNumChildShapes() > 0) shape.calculateLocalInertia(b.desc.mass, inertia);
    b.rigid->setMassProps(b.desc.mass, inertia);
    b.rigid->updateInertiaTensor();
    // Continuous collision from a third of the smallest extent: fast small bodies would tunnel
    // through the zero-thickness ground mesh, and slower ones need no sweep.
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    const float radius = shape.getNumChildShapes() > 0 ? std::min({size.x(), size.y(), size.z()}) / 3.f : 0.f;
    b.rigid->setCcdMotionThreshold(radius);
    b.rigid->setCcdSweptSphereRadius(radius);
    if (b.rigid->getBroadphaseHandle()) world->updateSingleAabb(b.rigid.get());
  }

  void CreateRigid(Body& b) {
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.desc.mass, nullptr, b.compound.get());
    info.m_startWorldTransform = b.pose;
    info.m_linearDamping = b.desc.linearDamping;
    info.m_angularDamping = b.desc.angularDamping;
    info.m_friction = b.desc.friction;
    info.m_restitution = b.desc.restitution;
    b.rigid = std::make_unique<btRigidBody>(info);
    dynamic.insert(
        std::lower_bound(dynamic.begin(), dynamic.end(), b.id, [](const Body* a, BodyId id) { return a->id < id; }),
        &b);
    TagObject(b.rigid.get(), 0, b.id, b.desc.layer);
    world->addRigidBody(b.rigid.get(), kAllGroups, kAllGroups);
    ApplyGravity(b);  // after adding: adding sets the world's gravity
    ApplyFactors(b);
    RefreshMass(b);
    b.lastPose = b.pose;
  }

  void Attach(Body& b, Collider& c) {
    if (!c.enabled || c.object || c.inCompound) return;
    btCollisionShape* shape = c.Shape();
    if (b.rigid && !c.trigger) {
      if (c.desc.kind == ShapeKind::Mesh) return;  // a mesh has no volume to simulate freely
      b.compound->addChildShape(LocalTransform(c.desc), shape);
      c.inCompound = true;
      RefreshMass(b);
      return;
    }
    const btTransform placement = BodyTransform(b) * LocalTransform(c.desc);
    if (c.trigger) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape);
      object->setWorldTransform(placement);
      object->setInterpolationWorldTransform(placement);
      // No response: a trigger never pushes. The static/kinematic flag keeps it out of simulation islands.
      object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                (b.desc.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                                 : btCollisionObject::CF_KINEMATIC_OBJECT));
      TagObject(object.get(), c.id, b.id, b.desc.layer);
      world->addCollisionObject(object.get(), kAllGroups, kAllGroups);
      c.object = std::move(object);
      return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
    info.m_startWorldTransform = placement;
    info.m_friction = b.desc.friction;
    info.m_restitution = b.desc.restitution;
    auto rigid = std::make_unique<btRigidBody>(info);
    int flags = rigid->getCollisionFlags();
    if (b.desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.desc.kind == ShapeKind::Mesh)
      flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // internal-edge fix hook
    rigid->setCollisionFlags(flags);
    TagObject(rigid.get(), c.id, b.id, b.desc.layer);
    world->addRigidBody(rigid.get(), kAllGroups, kAllGroups);
    // Bullet derives a kinematic body's velocity only while it is awake.
    if (b.desc.type == BodyType::Kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
    c.object = std::move(rigid);
  }

  void Detach(Body& b, Collider& c) {
    if (c.object) {
      world->removeCollisionObject(c.object.get());
      c.object.reset();
    }
    if (c.inCompound) {
      b.compound->removeChildShape(c.Shape());
      c.inCompound = false;
      RefreshMass(b);
    }
  }

  // Own objects (triggers, static and kinematic solids) follow the body's pose.
  void MoveOwnObjects(Body& b, bool teleport) {
    const btTransform pose = BodyTransform(b);
    for (ColliderId id : b.colliders) {
      Collider& c = colliders.at(id);
      if (!c.object) continue;
      const btTransform placement = pose * LocalTransform(c.desc);
      c.object->setWorldTransform(placement);
      if (teleport) c.object->setInterpolationWorldTransform(placement);  // a kinematic jump gives no velocity
      world->updateSingleAabb(c.object.get());
    }
  }

  void WakeInBox(const btVector3& min, const btVector3& max) {
    ObjectsInBox(broadphase, min, max, nearby);
    for (btCollisionObject* object : nearby)
      if (!object->isStaticOrKinematicObject()) object->activate(true);
  }

  // Bodies resting on a static or kinematic body's colliders (before or after it jumps).
  void WakeAroundOwnObjects(const Body& b) {
    for (ColliderId id : b.colliders) {
      const Collider& c = colliders.at(id);
      if (!c.object) continue;
      btVector3 min, max;
      c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), min, max);
      WakeInBox(min, max);
    }
  }

  void WakeBodyOf(const Collider& c) {
    const Body& b = bodies.at(c.body);
    if (b.rigid) b.rigid->activate(true);
  }

  // Drops the contact points of one broadphase pair; Bullet rebuilds them (filtered anew) next step.
  void CleanPair(btCollisionObject* a, btCollisionObject* b) {
    if (!a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
    btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
    if (btBroadphasePair* pair = pairs->findPair(a->getBroadphaseHandle(), b->getBroadphaseHandle()))
      pairs->cleanOverlappingPair(*pair, dispatcher.get());
  }

  void RemoveCollider(Collider& c) {
    const ColliderId id = c.id;  // c dies with its map entry
    Body& b = bodies.at(c.body);
    Detach(b, c);
    std::erase(b.colliders, id);
    triggers.erase(id);
    tracker.Forget(id);
    filter.Forget(id);
    colliders.erase(id);
  }

  void DetectTriggers() {
    touching.clear();
    for (ColliderId id : triggers) {
      const Collider& c = colliders.at(id);
      if (!c.object) continue;
      const Body& b = bodies.at(c.body);
      CollectTriggerContacts(*world, {c.object.get(), id, b.id, b.desc.layer, b.desc.type == BodyType::Static}, filter,
                             touching);
    }
    tracker.Update(touching, events);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  // Bullet's own setGravity skips sleeping bodies; they would wake with the old gravity.
  for (auto& [id, body] : impl_->bodies)
    if (body.rigid) impl_->ApplyGravity(body);
}

glm::vec3 PhysicsWorld::Gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  impl_->filter.SetLayersCollide(layerA, layerB, collide);
  const int a = CollisionFilter::ClampLayer(layerA), b = CollisionFilter::ClampLayer(layerB);
  // A sleeping body would not notice losing (or gaining) its support.
  for (auto& [id, body] : impl_->bodies)
    if (body.rigid && (body.desc.layer == a || body.desc.layer == b)) body.rigid->activate(true);
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  const BodyId id = impl_->nextBody++;
  Body& body = impl_->bodies[id];
  body.id = id;
  body.desc = desc;
  body.desc.layer = CollisionFilter::ClampLayer(desc.layer);
  body.desc.mass = std::max(desc.mass, kMinMass);
  body.pose = ToBt(desc.position, desc.rotation);
  if (desc.type == BodyType::Dynamic) impl_->CreateRigid(body);
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  for (ColliderId c : std::vector<ColliderId>(body->colliders)) impl_->RemoveCollider(impl_->colliders.at(c));
  if (body->rigid) impl_->world->removeRigidBody(body->rigid.get());
  std::erase(impl_->dynamic, body);
  std::erase(impl_->moved, id);
  impl_->bodies.erase(id);
}

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ShapeDesc& shape, bool isTrigger) {
  Body* body = impl_->FindBody(bodyId);
  if (!body || (shape.kind == ShapeKind::Mesh && body->desc.type == BodyType::Dynamic)) return 0;
  const ColliderId id = impl_->nextCollider++;
  Collider& c = impl_->colliders[id];
  c.id = id;
  c.body = bodyId;
  c.desc = shape;
  c.trigger = isTrigger;
  impl_->BuildShape(c);
  body->colliders.push_back(id);
  if (isTrigger) impl_->triggers.insert(id);
  impl_->Attach(*body, c);
  return id;
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
  if (Collider* c = impl_->FindCollider(id)) impl_->RemoveCollider(*c);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  Collider* c = impl_->FindCollider(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  Body& body = impl_->bodies.at(c->body);
  if (enabled) {
    impl_->Attach(body, *c);
  } else {
    impl_->Detach(body, *c);
    impl_->tracker.Forget(id);
  }
}

void PhysicsWorld::SetColliderMesh(ColliderId id, const std::vector<glm::vec3>& vertices,
                                   const std::vector<uint32_t>& indices) {
  Collider* c = impl_->FindCollider(id);
  if (!c || c->desc.kind != ShapeKind::Mesh) return;
  auto next = std::make_unique<MeshShape>(Scaled(vertices, c->desc.scale), indices);
  TagShape(next->shape(), id, c->trigger, &impl_->filter);
  const std::vector<Aabb> changes = ChangedOutlineRegions(c->mesh->topology(), next->topology());
  c->desc.meshVertices.assign(vertices.begin(), vertices.end());  // into the storage it already has
  c->desc.meshIndices.assign(indices.begin(), indices.end());
  const std::unique_ptr<MeshShape> previous = std::exchange(c->mesh, std::move(next));  // freed after the swap
  btCollisionObject* object = c->object.get();
  if (!object) return;  // disabled: nothing touches it

  // Swapped in place: removing and re-adding the object would drop every contact on it, and
  // bodies resting far from the change would sink and drift while their contacts rebuild.
  object->setCollisionShape(c->mesh->shape());
  if (previous->shape()->getShapeType() != c->mesh->shape()->getShapeType())  // mesh <-> empty needs new algorithms
    impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                     impl_->dispatcher.get());
  impl_->world->updateSingleAabb(object);
  for (const Aabb& change : changes) {
    btVector3 min, max;
    TransformBox(object->getWorldTransform(), change, kMeshChangeMargin, min, max);
    ObjectsInBox(impl_->broadphase, min, max, impl_->nearby);
    for (btCollisionObject* other : impl_->nearby) {
      if (other == object || other->isStaticOrKinematicObject()) continue;
      impl_->CleanPair(object, other);  // stale points over a new opening would keep holding the body up
      other->activate(true);            // a sleeping body would not notice the ground changing under it
    }
  }
}

void PhysicsWorld::SetColliderLocalPose(ColliderId id, glm::vec3 localPosition, glm::quat localRotation,
                                        glm::vec3 scale) {
  Collider* c = impl_->FindCollider(id);
  if (!c) return;
  Body& body = impl_->bodies.at(c->body);
  impl_->Detach(body, *c);
  c->desc.localPosition = localPosition;
  c->desc.localRotation = localRotation;
  c->desc.scale = scale;
  impl_->BuildShape(*c);  // the scale lives in the shape's size
  impl_->Attach(body, *c);
}

void PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  body->desc.layer = CollisionFilter::ClampLayer(layer);
  if (body->rigid) {
    body->rigid->setUserIndex3(body->desc.layer);
    body->rigid->activate(true);  // a sleeping body would not notice losing its support
  }
  for (ColliderId c : body->colliders)
    if (btCollisionObject* object = impl_->colliders.at(c).object.get()) object->setUserIndex3(body->desc.layer);
}

void PhysicsWorld::SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  const btTransform pose = ToBt(position, rotation);
  if (body->rigid) {
    body->rigid->setWorldTransform(pose);
    body->rigid->setInterpolationWorldTransform(pose);
    body->rigid->activate(true);
    impl_->world->updateSingleAabb(body->rigid.get());
    body->lastPose = pose;  // a teleport is the caller's own move, not one to report
  } else {
    impl_->WakeAroundOwnObjects(*body);  // what rested on the old placement
    body->pose = pose;
  }
  impl_->MoveOwnObjects(*body, /*teleport=*/true);
  if (!body->rigid) impl_->WakeAroundOwnObjects(*body);
}

void PhysicsWorld::MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  if (body->desc.type != BodyType::Kinematic) {
    SetBodyPose(id, position, rotation);
    return;
  }
  body->pose = ToBt(position, rotation);
  impl_->MoveOwnObjects(*body, /*teleport=*/false);  // Bullet derives the velocity from the old pose at the next step
}

glm::vec3 PhysicsWorld::BodyPosition(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  return body ? ToGlm(Impl::BodyTransform(*body).getOrigin()) : glm::vec3(0.f);
}

glm::quat PhysicsWorld::BodyRotation(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  return body ? ToGlm(Impl::BodyTransform(*body).getRotation()) : glm::quat(1.f, 0.f, 0.f, 0.f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
  Body* body = impl_->DynamicBody(id);
  if (!body) return;
  body->rigid->setLinearVelocity(ToBt(velocity) * body->rigid->getLinearFactor());
  if (velocity != glm::vec3(0.f)) body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  if (!body) return glm::vec3(0.f);
  if (body->rigid) return ToGlm(body->rigid->getLinearVelocity());
  // A kinematic body moves with its solid colliders, which Bullet gives the derived velocity.
  for (ColliderId c : body->colliders)
    if (const btRigidBody* rigid = btRigidBody::upcast(impl_->colliders.at(c).object.get()))
      return ToGlm(rigid->getLinearVelocity());
  return glm::vec3(0.f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
  Body* body = impl_->DynamicBody(id);
  if (!body) return;
  body->rigid->setAngularVelocity(ToBt(velocity) * body->rigid->getAngularFactor());
  if (velocity != glm::vec3(0.f)) body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  if (!body) return glm::vec3(0.f);
  if (body->rigid) return ToGlm(body->rigid->getAngularVelocity());
  for (ColliderId c : body->colliders)
    if (const btRigidBody* rigid = btRigidBody::upcast(impl_->colliders.at(c).object.get()))
      return ToGlm(rigid->getAngularVelocity());
  return glm::vec3(0.f);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  body->desc.mass = std::max(mass, kMinMass);
  if (body->rigid) impl_->RefreshMass(*body);
}

float PhysicsWorld::Mass(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  return body ? body->desc.mass : 0.f;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  Body* body = impl_->FindBody(id);
  if (!body || body->desc.type == type) return;
  const btTransform pose = Impl::BodyTransform(*body);
  for (ColliderId c : body->colliders) impl_->Detach(*body, impl_->colliders.at(c));
  if (body->rigid) {
    impl_->world->removeRigidBody(body->rigid.get());
    std::erase(impl_->dynamic, body);
    body->rigid.reset();
    body->compound.reset();
  }
  body->pose = pose;
  body->desc.type = type;
  body->acceleration = glm::vec3(0.f);
  if (type == BodyType::Dynamic) impl_->CreateRigid(*body);
  for (ColliderId c : body->colliders) impl_->Attach(*body, impl_->colliders.at(c));
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  body->desc.useGravity = useGravity;
  if (!body->rigid) return;
  impl_->ApplyGravity(*body);
  body->rigid->activate(true);
}

void PhysicsWorld::SetConstraints(BodyId id, glm::bvec3 freezePosition, glm::bvec3 freezeRotation) {
  Body* body = impl_->FindBody(id);
  if (!body) return;
  body->freezePosition = freezePosition;
  body->freezeRotation = freezeRotation;
  if (body->rigid) impl_->ApplyFactors(*body);
}

void PhysicsWorld::AddAcceleration(BodyId id, glm::vec3 acceleration) {
  if (Body* body = impl_->DynamicBody(id)) body->acceleration += acceleration;
}

void PhysicsWorld::Sleep(BodyId id) {
  Body* body = impl_->DynamicBody(id);
  if (!body) return;
  body->rigid->setLinearVelocity(btVector3(0, 0, 0));
  body->rigid->setAngularVelocity(btVector3(0, 0, 0));
  body->rigid->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
  if (Body* body = impl_->DynamicBody(id)) body->rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const Body* body = impl_->FindBody(id);
  return body && body->rigid && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBodiesInBox(glm::vec3 min, glm::vec3 max) {
  impl_->WakeInBox(ToBt(glm::min(min, max)), ToBt(glm::max(min, max)));
}

int PhysicsWorld::SleepThoseAtRest(const std::vector<BodyId>& ids) {
  struct Candidate {
    btRigidBody* rigid;
    std::vector<const btCollisionObject*> supports;
  };
  std::vector<Candidate> candidates;
  for (BodyId id : ids) {
    Body* body = impl_->DynamicBody(id);
    if (!body || body->compound->getNumChildShapes() == 0) continue;
    btRigidBody* rigid = body->rigid.get();
    if (rigid->getActivationState() != ACTIVE_TAG || !rigid->getLinearVelocity().fuzzyZero() ||
        !rigid->getAngularVelocity().fuzzyZero() || body->acceleration != glm::vec3(0.f))
      continue;
    Candidate& c = candidates.emplace_back(Candidate{rigid, {}});
    CollectSupports(*impl_->world, rigid, impl_->filter, kRestGap, impl_->nearby, c.supports);
  }
  // Bottom up: each round puts to sleep those resting on what cannot fall, until none is left.
  auto holds = [](const btCollisionObject* s) {
    return s->isStaticOrKinematicObject() || s->getActivationState() == ISLAND_SLEEPING;
  };
  int asleep = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (Candidate& c : candidates) {
      if (c.rigid->getActivationState() == ISLAND_SLEEPING || !std::any_of(c.supports.begin(), c.supports.end(), holds))
        continue;
      c.rigid->setActivationState(ISLAND_SLEEPING);
      changed = true;
      ++asleep;
    }
  }
  return asleep;
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
  Collider* ca = impl_->FindCollider(a);
  Collider* cb = impl_->FindCollider(b);
  if (!ca || !cb || !impl_->filter.SetIgnored(a, b, ignore)) return;
  btCollisionObject* oa = impl_->ObjectOf(*ca);
  btCollisionObject* ob = impl_->ObjectOf(*cb);
  // Contact points made before would keep pushing until the pair is rebuilt under the new rule.
  if (ignore && oa && ob && oa != ob) impl_->CleanPair(oa, ob);
  impl_->WakeBodyOf(*ca);  // a sleeping body would not notice the change
  impl_->WakeBodyOf(*cb);
}

void PhysicsWorld::IgnoreCollisionOfNew(ColliderId added, ColliderId other) {
  if (impl_->FindCollider(added) && impl_->FindCollider(other)) impl_->filter.SetIgnored(added, other, true);
}

bool PhysicsWorld::IsIgnoring(ColliderId a, ColliderId b) const {
  return impl_->filter.IsIgnored(a, b);
}

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
  const float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance > 0.f)) return std::nullopt;  // also rejects NaN
  const glm::vec3 unit = direction / length;
  const float reach = std::min(maxDistance, kMaxRayLength);
  return ClosestRayHit(*impl_->world, ToBt(origin), ToBt(origin + unit * reach), reach, layerMask, hitTriggers);
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.f)) return;
  for (Body* body : impl_->dynamic) {
    if (body->acceleration == glm::vec3(0.f)) continue;
    body->rigid->applyCentralForce(ToBt(body->acceleration * body->desc.mass));  // Bullet clears forces after the step
    body->rigid->activate(true);
    body->acceleration = glm::vec3(0.f);
  }
  const auto start = std::chrono::steady_clock::now();  // measured only: nothing in the step reads it
  impl_->world->stepSimulation(dt, 0, dt);              // no substeps: maxSubSteps 0 means exactly one step of dt
  impl_->bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (Body* body : impl_->dynamic) {
    // Bullet integrates only awake bodies: a sleeping one stands where its last step or placement left it.
    if (!body->rigid->isActive() || SameTransform(body->rigid->getWorldTransform(), body->lastPose)) continue;
    body->lastPose = body->rigid->getWorldTransform();
    impl_->moved.push_back(body->id);
    // The trigger tests below search the broadphase, whose boxes cover the motion Bullet predicted
    // before the solver; a body that bounced back could lie outside its box. About 3% of a step.
    impl_->world->updateSingleAabb(body->rigid.get());
    impl_->MoveOwnObjects(*body, /*teleport=*/true);  // triggers ride along
  }
  impl_->DetectTriggers();
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
  return std::exchange(impl_->events, {});
}

void PhysicsWorld::TakeTriggerEvents(std::vector<TriggerEvent>& out) {
  out.clear();
  std::swap(out, impl_->events);
}

std::vector<BodyId> PhysicsWorld::TakeMovedBodies() {
  std::vector<BodyId> moved;
  TakeMovedBodies(moved);
  return moved;
}

void PhysicsWorld::TakeMovedBodies(std::vector<BodyId>& out) {
  std::sort(impl_->moved.begin(), impl_->moved.end());
  impl_->moved.erase(std::unique(impl_->moved.begin(), impl_->moved.end()), impl_->moved.end());
  out.clear();
  std::swap(out, impl_->moved);
}

double PhysicsWorld::BulletStepSeconds() const {
  return impl_->bulletSeconds;
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  const Collider* c = impl_->FindCollider(id);
  return c ? c->body : 0;
}

}  // namespace engine::physics
