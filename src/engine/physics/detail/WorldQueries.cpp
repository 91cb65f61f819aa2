/*
 * Answers contact, support, ray and box questions about a Bullet world by handing it small
 * callback objects that filter candidates and record hits. Identity travels in integers stored on
 * the Bullet objects: the user index names the collider (on the child shape for compounds), user
 * index 2 the body and user index 3 the layer. The callbacks write to vectors owned by the caller
 * or keep the result in a field that is read once the query returns.
 */
#include "engine/physics/detail/WorldQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/CollisionCallbacks.h"

namespace engine::physics {
namespace {

// Kinematic rigid bodies carry Bullet's static flag too.
bool IsStaticSide(const btCollisionObject* object) {
  return object->isStaticObject() && !object->isKinematicObject();
}

// The collider behind one side of a contact: a compound's child wrapper carries the child shape.
ColliderId ColliderOf(const btCollisionObjectWrapper* wrap) {
  // The wrapper's object is the whole body, while the wrapper's shape is the part that was
  // touched, so the compound test must look at the object's shape.
  const btCollisionObject* object = wrap->getCollisionObject();
  const int id =
      object->getCollisionShape()->isCompound() ? wrap->getCollisionShape()->getUserIndex() : object->getUserIndex();
  // Bullet's default user index is -1, so an untagged object or child comes out as 0, which
  // callers read as no collider.
  return id > 0 ? static_cast<ColliderId>(id) : 0;
}

// Holds references to the query, filter and result vector, so it must not outlive the call that
// creates it.
class TriggerContacts final : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerContacts(const TriggerQuery& trigger, const CollisionFilter& filter,
                  std::vector<TriggerTracker::Pair>& touching)
      : trigger_(trigger), filter_(filter), touching_(touching) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Skips the trigger itself and the other colliders of its own body. Objects without contact
    // response are not skipped, so two triggers can pair with each other.
    if (other == trigger_.object || static_cast<BodyId>(other->getUserIndex2()) == trigger_.body) return false;
    if (trigger_.isStatic && IsStaticSide(other)) return false;  // like common engines: a pair needs a moving side
    return filter_.LayersCollide(trigger_.layer, other->getUserIndex3());
  }

  // Runs once per contact point, so a pair touching at four points is appended four times; nothing
  // here removes the repeats.
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    if (point.getDistance() > 0) return 0;  // near is not touching
    // Bullet may put the trigger on either side of the contact, so the other side is found by
    // comparison.
    const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == trigger_.object ? wrap1 : wrap0;
    if (const ColliderId id = ColliderOf(other)) touching_.emplace_back(trigger_.collider, id);
    return 0;
  }

 private:
  const TriggerQuery& trigger_;
  const CollisionFilter& filter_;
  std::vector<TriggerTracker::Pair>& touching_;
};

// Whether a contact holds the body up: touching, its normal within about 45 degrees of up.
class SupportContacts final : public btCollisionWorld::ContactResultCallback {
 public:
  explicit SupportContacts(const btCollisionObject* body) : body_(body) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() > 0) return 0;
    // The normal points from the second object to the first: up when the body is the first one.
    const float up = wrap0->getCollisionObject() == body_ ? point.m_normalWorldOnB.y() : -point.m_normalWorldOnB.y();
    // One supporting contact is enough: once set, the flag stays set, whatever later points say.
    // Each candidate therefore needs a fresh callback.
    holds = holds || up >= kSupportNormalUp;
    return 0;
  }

  bool holds = false;

 private:
  // Compared with the y part of a unit normal, which is the cosine of its angle from up: a 30
  // degree slope gives about 0.87 and holds, a 60 degree slope gives 0.5 and does not.
  static constexpr float kSupportNormalUp = 0.7f;
  const btCollisionObject* body_;
};

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers_ && !object->hasContactResponse()) return false;
    // Shifts the layer's bit down to bit 0: with mask 5 (binary 101), layer 2 is tested and layer
    // 1 is skipped. The layer must be 0 to 31 to fit the mask.
    return (layerMask_ >> object->getUserIndex3()) & 1u;
  }

  // Bullet reports only hits no farther than the closest so far, so the collider stored by the
  // last call belongs to the final hit.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    collider = static_cast<ColliderId>(std::max(result.m_collisionObject->getUserIndex(), 0));
    const btCollisionShape* shape = result.m_collisionObject->getCollisionShape();
    if (shape->isCompound() && result.m_localShapeInfo) {
      // For compounds Bullet reports the child's index as the "triangle" index.
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      const int child = result.m_localShapeInfo->m_triangleIndex;
      if (child >= 0 && child < compound->getNumChildShapes())
        collider = static_cast<ColliderId>(std::max(compound->getChildShape(child)->getUserIndex(), 0));
    }
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  ColliderId collider = 0;

 private:
  uint32_t layerMask_;
  bool hitTriggers_;
};

struct BoxQuery final : btBroadphaseAabbCallback {
  explicit BoxQuery(std::vector<btCollisionObject*>& out) : found(out) {}
  std::vector<btCollisionObject*>& found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

// contactTest gathers candidates by the trigger's bounding box, asks needsCollision about each,
// and passes every contact point found to addSingleResult. Results are added to what `touching`
// already holds.
void CollectTriggerContacts(btCollisionWorld& world, const TriggerQuery& trigger, const CollisionFilter& filter,
                            std::vector<TriggerTracker::Pair>& touching) {
  TriggerContacts callback(trigger, filter, touching);
  world.contactTest(trigger.object, callback);
}

// Moves the body down for the length of the query and then puts it back. With a gap of 0.02, a box
// hovering 0.01 above a floor overlaps it by 0.01 once lowered, so the floor counts as a support.
void CollectSupports(btCollisionWorld& world, btCollisionObject* body, const CollisionFilter& filter, float gap,
                     std::vector<btCollisionObject*>& nearby, std::vector<const btCollisionObject*>& supports) {
  // What it would touch from below were it `gap` lower: Bullet's distance queries do not look past the
  // tight bounding boxes, and a box-on-box contact is only found once the two overlap.
  const btTransform placed = body->getWorldTransform();
  btTransform lowered = placed;
  lowered.getOrigin().setY(placed.getOrigin().y() - gap);
  body->setWorldTransform(lowered);
  btVector3 min, max;
  // The broadphase still holds the box for the old pose, so the lowered one is computed from the
  // shape.
  body->getCollisionShape()->getAabb(lowered, min, max);
  ObjectsInBox(*world.getBroadphase(), min, max, nearby);
  for (btCollisionObject* other : nearby) {
    // contactPairTest applies no filter of its own, so self, triggers, layers and ignored pairs
    // are ruled out here.
    if (other == body || !other->hasContactResponse() || !ShouldCollide(filter, body, other)) continue;
    SupportContacts contacts(body);
    world.contactPairTest(body, other, contacts);
    if (contacts.holds) supports.push_back(other);
  }
  // Every way out after the lowering has to pass through this line, or the body would stay sunk by
  // `gap`.
  body->setWorldTransform(placed);
}

// `length` should be the distance between `from` and `to`; it only scales the hit fraction, so
// 0.25 of a length of 40 is reported as 10.
std::optional<RayHit> ClosestRayHit(btCollisionWorld& world, const btVector3& from, const btVector3& to, float length,
                                    uint32_t layerMask, bool hitTriggers) {
  RayCallback callback(from, to, layerMask, hitTriggers);
  world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return RayHit{callback.collider, static_cast<BodyId>(callback.m_collisionObject->getUserIndex2()),
                ToGlm(callback.m_hitPointWorld), glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                callback.m_closestHitFraction * length};
}

// Compares bounding boxes only, so the results are candidates whose shapes may not touch the box.
void ObjectsInBox(btBroadphaseInterface& broadphase, const btVector3& min, const btVector3& max,
                  std::vector<btCollisionObject*>& found) {
  found.clear();
  BoxQuery query(found);
  broadphase.aabbTest(min, max, query);
}

}  // namespace engine::physics
