/*
 * Forwards the static calls to the scene of the current world. With no world or no scene, raycasts
 * miss and gravity() gives a fixed default.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
PhysicsScene* Scene() {
  World* w = World::Current();
  return w ? PhysicsScene::Of(*w) : nullptr;
}
}  // namespace

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (auto* s = Scene()) s->IgnoreCollision(a, b, ignore);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  auto* s = Scene();
  return s ? s->Raycast(ray, maxDistance, layerMask) : std::nullopt;
}

glm::vec3 Physics::gravity() {
  auto* s = Scene();
  return s ? s->world().Gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(const glm::vec3& g) {
  // Without a scene the value is dropped, not kept for a later one.
  if (auto* s = Scene()) s->world().SetGravity(g);
}

}  // namespace engine
