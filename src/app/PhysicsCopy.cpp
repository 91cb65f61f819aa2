/*
 * Rebuilds the game's physics in `world` in three passes. The first walks the enabled colliders,
 * creates a body the first time one of its colliders turns up, and adds each collider's shape to
 * it. The second repeats the pairs the source world ignores, and the third puts to sleep the
 * bodies that were asleep. Ids from the source mean nothing in the copy, so `bodyOf` and
 * `colliderOf` translate between the two while the constructor runs. After that TimedStep advances
 * the copy alone.
 */
#include "app/PhysicsCopy.h"

#include <unordered_map>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {

using engine::physics::BodyDesc;
using engine::physics::BodyId;
using engine::physics::BodyType;
using engine::physics::ColliderId;
using engine::physics::PhysicsWorld;
using engine::physics::ShapeDesc;
using engine::physics::ShapeKind;

// A collider's shape relative to its body, as the physics scene places it.
ShapeDesc ShapeOf(const engine::Collider& c, const engine::GameObject& bodyOwner) {
  ShapeDesc shape;
  const engine::Transform& ct = c.transform();
  const engine::Transform& bt = bodyOwner.transform();
  const glm::vec3 scale = ct.lossyScale();
  // The inverse body rotation takes the collider's world rotation into the body's frame;
  // normalizing removes the rounding drift of the product.
  shape.localRotation = glm::normalize(glm::inverse(bt.rotation()) * ct.rotation());
  // The offset has two parts, both in the body's frame: from body to collider object, and from
  // that object to the shape's center, which is scaled before it is turned. With no rotation, a
  // body at x = 2, a collider at x = 5, center x = 1 and scale 2 give 3 + 2 = 5.
  shape.localPosition =
      glm::inverse(bt.rotation()) * (ct.position() - bt.position()) + shape.localRotation * (c.center * scale);
  // A mirrored object has a negative scale. Its sign has already moved the center above; the
  // shape's own size takes the magnitude only.
  shape.scale = glm::abs(scale);
  // A box sets no kind and so relies on ShapeDesc's default; the other branches each name theirs.
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
    shape.halfExtents = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
    shape.kind = ShapeKind::Sphere;
    shape.radius = sphere->radius;
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    shape.kind = ShapeKind::Capsule;
    shape.radius = capsule->radius;
    shape.height = capsule->height;
  } else if (auto* cylinder = dynamic_cast<const engine::CylinderCollider*>(&c)) {
    shape.kind = ShapeKind::Cylinder;
    shape.radius = cylinder->radius;
    shape.height = cylinder->height;
  } else if (auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c)) {
    shape.kind = ShapeKind::Mesh;
    // A mesh collider with no mesh assigned keeps the Mesh kind with empty vertex and index lists.
    if (auto m = mesh->sharedMesh()) {
      shape.meshVertices = m->vertices;
      shape.meshIndices = m->indices;
    }
  }
  return shape;
}

}  // namespace

PhysicsCopy::PhysicsCopy(engine::World& game, bool plainGround) {
  engine::PhysicsScene& scene = *engine::PhysicsScene::Of(game);
  scene.Sync();
  const PhysicsWorld& source = scene.world();
  const auto* manager = game.FindFirstActive<game::GameManager>();
  const engine::Collider* cut = manager ? manager->generatedMeshCollider.get() : nullptr;
  const engine::Collider* plain = manager ? manager->GroundCollider.get() : nullptr;
  world.SetGravity(source.Gravity());
  std::unordered_map<BodyId, BodyId> bodyOf;  // game's body -> ours
  std::vector<std::pair<ColliderId, ColliderId>> colliderOf;
  std::vector<BodyId> sleeping;
  // Colliders with id 0 are skipped below, so 0 here matches no entry in `colliderOf` when there
  // is no plain ground.
  const ColliderId plainId = plain ? plain->physicsId : 0;
  for (engine::GameObject* root : game.RootObjects())
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
      if (!c->physicsId || !c->isActiveAndEnabled() || (plainGround && c == cut)) continue;
      engine::Rigidbody* rb = c->attachedRigidbody();
      const BodyId from = source.BodyOf(c->physicsId);
      const engine::GameObject& owner = rb ? rb->gameObject() : c->gameObject();
      // Several colliders can share one body. Only the first creates it; the 0 stored here is
      // replaced by the new id before any shape is added, and later colliders find that id and
      // just add their shapes.
      auto [it, added] = bodyOf.try_emplace(from, 0);
      if (added) {
        BodyDesc desc;
        // A collider without a Rigidbody belongs to a static body, placed and layered by its own
        // object.
        desc.type = !rb ? BodyType::Static : rb->isKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
        desc.position = source.BodyPosition(from);
        desc.rotation = source.BodyRotation(from);
        desc.layer = owner.layer;
        if (rb) {
          desc.mass = source.Mass(from);
          desc.useGravity = rb->useGravity();
          desc.linearDamping = rb->drag;
          desc.angularDamping = rb->angularDrag;
        }
        const BodyId to = world.CreateBody(desc);
        it->second = to;
        if (rb) {
          // Each axis is one bit of the mask; any nonzero result becomes true in the bvec3.
          const int k = rb->constraints();
          world.SetConstraints(
              to, glm::bvec3(k & engine::kFreezePositionX, k & engine::kFreezePositionY, k & engine::kFreezePositionZ),
              glm::bvec3(k & engine::kFreezeRotationX, k & engine::kFreezeRotationY, k & engine::kFreezeRotationZ));
        }
        // Velocities are carried over for dynamic bodies only. Sleep is just noted here and
        // applied at the end.
        if (desc.type == BodyType::Dynamic) {
          dynamicBodies.push_back(to);
          world.SetLinearVelocity(to, source.LinearVelocity(from));
          world.SetAngularVelocity(to, source.AngularVelocity(from));
          if (source.IsSleeping(from)) sleeping.push_back(to);
        }
      }
      colliderOf.push_back({c->physicsId, world.AddCollider(it->second, ShapeOf(*c, owner), c->isTrigger)});
    }
  colliders = static_cast<int>(colliderOf.size());
  // Starting j after i visits each pair once and never pairs a collider with itself: 4 colliders
  // take 6 checks. The work grows with the square of the count.
  for (size_t i = 0; i < colliderOf.size(); ++i)
    for (size_t j = i + 1; j < colliderOf.size(); ++j) {
      const ColliderId a = colliderOf[i].first, b = colliderOf[j].first;
      // Ignored pairs that involve the plain ground are not copied, so a body that was passing
      // through it in the game rests on it here.
      if (plainGround && (a == plainId || b == plainId)) continue;
      if (source.IsIgnoring(a, b)) world.IgnoreCollision(colliderOf[i].second, colliderOf[j].second, true);
    }
  for (BodyId body : sleeping) world.Sleep(body);  // last: adding colliders and ignoring pairs wake bodies
}

double PhysicsCopy::TimedStep(float dt) {
  const double before = world.BulletStepSeconds();
  world.Step(dt);
  return world.BulletStepSeconds() - before;
}

}  // namespace app
