/*
 * Replaces two stages of Bullet's discrete step: how bodies are grouped into islands, and how
 * awake bodies move to their next pose. Bullet calls both overrides from inside its own step, the
 * grouping once contacts are known and the move once the solver has set velocities. A body that
 * would travel far enough has a sphere swept along its path, a callback filters what the sphere
 * may hit, and the resulting fraction shortens that body's time step.
 */
#include "engine/physics/detail/SweptDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics {
namespace {

// Closest hit of the swept sphere against solids the body collides with.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(btRigidBody* body, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs,
                btDispatcher* dispatcher, btScalar allowedPenetration)
      : ClosestConvexResultCallback(from, to),
        body_(body),
        pairs_(pairs),
        dispatcher_(dispatcher),
        allowedPenetration_(allowedPenetration) {}

  // Replaces the base class's group and mask test, so the callback's own filter fields play no
  // part here. The body must be in the world, because its broadphase handle is passed to the pair
  // cache.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The sphere starts inside the body, so without the first test the body would block itself.
    // Objects without contact response, such as triggers, must not stop motion.
    if (other == body_ || !other->hasContactResponse()) return false;
    if (!pairs_->needsBroadphaseCollision(proxy, body_->getBroadphaseHandle())) return false;
    return dispatcher_->needsCollision(body_, other) && dispatcher_->needsResponse(body_, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Surfaces the body moves away from or along (it may rest on them) do not stop it.
    const btVector3 motion = m_convexToWorld - m_convexFromWorld;
    // The normal may arrive in the hit object's local space; it has to be rotated into world space
    // before it is compared with the world-space motion.
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Motion is not normalised, so the product is the distance travelled into the surface over the
    // full sweep. With 0.04 allowed, sliding (3, 0, 0) over a floor with normal (0, 1, 0) gives 0
    // and is ignored, while falling (0, -2, 0) gives -2 and counts. Returning 1 without calling
    // the base leaves the closest hit as it was.
    if (normal.dot(motion) >= -allowedPenetration_) return 1.f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  btRigidBody* body_;
  btOverlappingPairCache* pairs_;
  btDispatcher* dispatcher_;
  btScalar allowedPenetration_;
};

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Islands of bodies that touch (contact points, constraints), not of bodies whose bounding boxes
  // overlap as Bullet's own are: one body woken in a packed level would otherwise wake every
  // resting prop its boxes chain to and simulate them all for a step. A sleeping body still
  // wakes as soon as anything touches it, since a pair with an awake side is always tested.
  void calculateSimulationIslands() override {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int index = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      // Tags run from 0 without gaps because they index the union-find sized below.
      // storeIslandActivationState counts the same objects in the same order, so the numbering
      // must not change.
      if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
      object->setCompanionId(-1);
      object->setHitFraction(1.f);
    }
    islands.initUnionFind(index);
    auto unite = [&islands](const btCollisionObject* a, const btCollisionObject* b) {
      // Static and kinematic objects do not merge islands. They get no index above, and a shared
      // floor would otherwise join everything resting on it into one island.
      if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        islands.getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    };
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
      // A manifold can exist with no contact points while two bounding boxes merely overlap, so
      // its existence alone does not join the bodies.
      if (manifold->getNumContacts() > 0) unite(manifold->getBody0(), manifold->getBody1());
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
    for (int i = 0; i < m_constraints.size(); ++i)
      if (m_constraints[i]->isEnabled()) unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
    // Has to follow every unite call, as it writes each body's final island back from the
    // union-find.
    islands.storeIslandActivationState(this);
  }

  void integrateTransforms(btScalar timeStep) override {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1.f);
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      body->predictIntegratedTransform(timeStep, predicted);
      // Both values are squared lengths: a threshold of 0.25 means 0.5 units, so a move of 0.6
      // (0.36) is swept. A threshold of 0 turns the sweep off for the body.
      const btScalar threshold = body->getCcdSquareMotionThreshold();
      const btScalar motion = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
      if (getDispatchInfo().m_useContinuous && threshold > 0 && motion > threshold) {
        const btScalar fraction = SweepFraction(body, predicted);
        if (fraction < 1.f) {
          body->setHitFraction(fraction);
          // Integrates again from the current pose over the shorter time, which cuts rotation as
          // well as travel: a fraction of 0.25 of a 1/60 s step advances the body by 1/240 s. The
          // rest of the step is dropped, and velocity is left alone.
          body->predictIntegratedTransform(timeStep * fraction, predicted);
          body->setHitFraction(0.f);
        }
      }
      body->proceedToTransform(predicted);
    }
  }

 private:
  // Gives the part of the path, 0 to 1, that the sphere can travel before a counted hit; 1 means
  // the way is free.
  btScalar SweepFraction(btRigidBody* body, const btTransform& predicted) {
    btSphereShape sphere(body->getCcdSweptSphereRadius());
    btTransform from = body->getWorldTransform();
    btTransform to(from.getBasis(), predicted.getOrigin());  // the sphere needs no rotation
    SweepCallback callback(body, from.getOrigin(), to.getOrigin(), getBroadphase()->getOverlappingPairCache(),
                           getDispatcher(), getDispatchInfo().m_allowedCcdPenetration);
    convexSweepTest(&sphere, from, to, callback);
    return callback.hasHit() ? callback.m_closestHitFraction : btScalar(1.f);
  }
};

}  // namespace

// The world does not own the dispatcher, broadphase or solver, so they must outlive it.
std::unique_ptr<btDiscreteDynamicsWorld> MakeSweptDynamicsWorld(btDispatcher* dispatcher,
                                                                btBroadphaseInterface* broadphase,
                                                                btConstraintSolver* solver,
                                                                btCollisionConfiguration* configuration) {
  return std::make_unique<SweptDynamicsWorld>(dispatcher, broadphase, solver, configuration);
}

}  // namespace engine::physics
