#pragma once
#include <memory>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace engine::physics {

// Contacts of a box against one triangle of a mesh, face-clipped as Bullet's own
// convex-convex algorithm does it, without rebuilding the triangle's polyhedron and
// searching it for an inner box (up to 2x1024 containment tests) on every step.
// A triangle has no inside: its inner object is its centre, which only makes the
// separating-axis search test every axis instead of skipping some.
//
// The creator must outlive the dispatcher it is registered with.
std::unique_ptr<btCollisionAlgorithmCreateFunc> MakeBoxTriangleContacts(btCollisionConfiguration& configuration);
void RegisterBoxTriangleContacts(btCollisionDispatcher& dispatcher, btCollisionAlgorithmCreateFunc& create);

}  // namespace engine::physics
