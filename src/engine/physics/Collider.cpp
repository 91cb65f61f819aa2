/*
 * Connects colliders to the physics scene of their world: enabling registers, disabling
 * unregisters, and a replaced mesh is reported. Without a scene these calls do nothing further.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object; a disabled body is passed over.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (auto* scene = PhysicsScene::Of(world())) scene->Register(*this);
}

void Collider::OnDisable() {
  if (auto* scene = PhysicsScene::Of(world())) scene->Unregister(*this);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  if (auto* scene = PhysicsScene::Of(world())) scene->OnMeshChanged(*this);
}

}  // namespace engine
