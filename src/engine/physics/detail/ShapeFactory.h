#pragma once
#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btTransform;

namespace engine::physics {

// Box, sphere or capsule with the desc's scale baked into its size (meshes are MeshShape's).
std::unique_ptr<btCollisionShape> MakePrimitiveShape(const ShapeDesc& desc);
// The collider's placement relative to its body (scale excluded: it lives in the shape).
btTransform LocalTransform(const ShapeDesc& desc);

}  // namespace engine::physics
