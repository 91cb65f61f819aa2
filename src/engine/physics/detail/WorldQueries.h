#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionWorld;
class btVector3;

namespace engine::physics {

class CollisionFilter;

struct TriggerQuery {
  btCollisionObject* object;
  ColliderId collider;
  BodyId body;
  int layer;
  bool isStatic;  // a static trigger pairs only with colliders that can move
};

// Appends a (trigger, other) pair for every collider really touching the trigger
// (contact distance <= 0, not overlapping boxes). Ignored pairs still count.
void CollectTriggerContacts(btCollisionWorld& world, const TriggerQuery& trigger, const CollisionFilter& filter,
                            std::vector<TriggerTracker::Pair>& touching);

// Appends every solid object the body may touch (layers and ignored pairs as in a step) that
// holds it up: touched from above were the body `gap` lower (contact normal within about 45
// degrees of up).
// `nearby` is scratch space.
void CollectSupports(btCollisionWorld& world, btCollisionObject* body, const CollisionFilter& filter, float gap,
                     std::vector<btCollisionObject*>& nearby, std::vector<const btCollisionObject*>& supports);

// The closest hit on the masked layers; compound children are named one by one.
std::optional<RayHit> ClosestRayHit(btCollisionWorld& world, const btVector3& from, const btVector3& to, float length,
                                    uint32_t layerMask, bool hitTriggers);

// Every object whose broadphase box overlaps the box, into `found` (its contents replaced).
void ObjectsInBox(btBroadphaseInterface& broadphase, const btVector3& min, const btVector3& max,
                  std::vector<btCollisionObject*>& found);

}  // namespace engine::physics
