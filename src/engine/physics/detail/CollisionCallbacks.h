#pragma once
#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
struct btOverlapFilterCallback;

namespace engine::physics {

class CollisionFilter;

// How Bullet objects and shapes carry our ids, so the callbacks need no lookups:
// object: user index = collider (0 for a dynamic body's compound), index 2 = body, index 3 = layer;
// shape: user index = collider, index 2 = 1 for triggers, user pointer = the world's filter.
void TagObject(btCollisionObject* object, ColliderId collider, BodyId body, int layer);
void TagShape(btCollisionShape* shape, ColliderId collider, bool isTrigger, const CollisionFilter* filter);

// Whether two solid objects may touch: their layers collide and at least one pair of
// their colliders (compound children counted one by one) is not ignored.
bool ShouldCollide(const CollisionFilter& filter, const btCollisionObject* a, const btCollisionObject* b);

// A dispatcher that applies ShouldCollide every step to existing pairs too, and drops the
// contacts of pairs that stop colliding.
std::unique_ptr<btCollisionDispatcher> MakeFilteringDispatcher(btCollisionConfiguration* configuration,
                                                               const CollisionFilter* filter);
// Keeps triggers, and pairs of two static or kinematic objects, out of the broadphase pairs.
std::unique_ptr<btOverlapFilterCallback> MakeBroadphaseFilter();
// Bullet's process-wide hooks: per-child ignoring inside compounds and internal-edge
// normal fixing on meshes. They read everything from the shapes, so all worlds share them.
void InstallGlobalCallbacks();

}  // namespace engine::physics
