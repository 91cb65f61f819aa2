#include "engine/physics/detail/CollisionCallbacks.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/CollisionFilter.h"

namespace engine::physics {
namespace {

constexpr int kTriggerTag = 1;

// Calls visit(collider) for each solid collider of the object until it returns true.
template <typename Visit>
bool AnyCollider(const btCollisionObject* object, Visit&& visit) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return visit(static_cast<ColliderId>(object->getUserIndex()));
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (visit(static_cast<ColliderId>(compound->getChildShape(i)->getUserIndex()))) return true;
  return false;
}

class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const CollisionFilter* filter)
      : btCollisionDispatcher(configuration), filter_(filter) {
    setNearCallback(&NearCallback);
  }

  // Also asked by the continuous sweep, so ignored colliders do not stop a falling body.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && ShouldCollide(*filter_, a, b);
  }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& self = static_cast<const FilteringDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Neither side awake: Bullet skips the pair this step, and without an algorithm it holds no
    // points to drop. Most pairs are of this kind (every resting body and the ground it ignores).
    if (!pair.m_algorithm && !a->isActive() && !b->isActive()) return;
    if (!ShouldCollide(*self.filter_, a, b)) {
      // Pair filters are only asked when a pair is created; freeing the algorithm here is
      // what makes a layer or ignore change drop contact points that would keep pushing.
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

  const CollisionFilter* filter_;
};

struct BroadphaseFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // Triggers are found by contact tests after each step; broadphase pairs would only cost.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    // Static and kinematic objects never push each other.
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
  }
};

// Per child pair inside compounds: the compound algorithms ask this before each child test.
bool ChildPairCollides(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* filter = static_cast<const CollisionFilter*>(a->getUserPointer());
  if (filter == nullptr || filter != b->getUserPointer()) return true;  // not two shapes of one world
  // Ignoring is for solid contacts; a trigger still sees an ignored collider.
  if (a->getUserIndex2() == kTriggerTag || b->getUserIndex2() == kTriggerTag) return true;
  return !filter->IsIgnored(static_cast<ColliderId>(a->getUserIndex()), static_cast<ColliderId>(b->getUserIndex()));
}

// Bodies sliding over a mesh would bounce off the edges between its flat triangles; this
// bends such contact normals back to the surface normal.
bool AdjustInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                         const btCollisionObjectWrapper* wrap1, int part1, int index1) {
  if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
  else if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
  return true;
}

}  // namespace

void TagObject(btCollisionObject* object, ColliderId collider, BodyId body, int layer) {
  object->setUserIndex(static_cast<int>(collider));
  object->setUserIndex2(static_cast<int>(body));
  object->setUserIndex3(layer);
}

void TagShape(btCollisionShape* shape, ColliderId collider, bool isTrigger, const CollisionFilter* filter) {
  shape->setUserIndex(static_cast<int>(collider));
  shape->setUserIndex2(isTrigger ? kTriggerTag : 0);
  shape->setUserPointer(const_cast<CollisionFilter*>(filter));
}

bool ShouldCollide(const CollisionFilter& filter, const btCollisionObject* a, const btCollisionObject* b) {
  // Trigger contact tests apply their own rules (they ignore ignoring).
  if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
  if (!filter.LayersCollide(a->getUserIndex3(), b->getUserIndex3())) return false;
  if (!filter.HasIgnoredPairs()) return true;
  return AnyCollider(
      a, [&](ColliderId ca) { return AnyCollider(b, [&](ColliderId cb) { return !filter.IsIgnored(ca, cb); }); });
}

std::unique_ptr<btCollisionDispatcher> MakeFilteringDispatcher(btCollisionConfiguration* configuration,
                                                               const CollisionFilter* filter) {
  return std::make_unique<FilteringDispatcher>(configuration, filter);
}

std::unique_ptr<btOverlapFilterCallback> MakeBroadphaseFilter() {
  return std::make_unique<BroadphaseFilter>();
}

void InstallGlobalCallbacks() {
  gCompoundChildShapePairCallback = &ChildPairCollides;
  gCompoundCompoundChildShapePairCallback = &ChildPairCollides;
  gContactAddedCallback = &AdjustInternalEdges;
}

}  // namespace engine::physics
