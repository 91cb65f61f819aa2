#pragma once
#include <memory>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDispatcher;

namespace engine::physics {

// A Bullet dynamics world whose continuous collision also covers compound bodies.
//
// Bullet sweeps only bodies with a convex shape, and every dynamic body here is a
// compound. The sweep itself uses a sphere of the body's swept-sphere radius, never
// the body's shape, so this world runs the same sweep for any shape: a body that
// moves more than its motion threshold in a step stops where the sphere first hits
// a solid it collides with (ignored pairs and layers respected), and the next
// step's contacts take over from there.
std::unique_ptr<btDiscreteDynamicsWorld> MakeSweptDynamicsWorld(btDispatcher* dispatcher,
                                                                btBroadphaseInterface* broadphase,
                                                                btConstraintSolver* solver,
                                                                btCollisionConfiguration* configuration);

}  // namespace engine::physics
