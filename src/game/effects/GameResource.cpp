/*
 * Passes a pickup to the scene's ResourceManager and then removes the object after a delay, unless
 * it is a dummy.
 */
#include "game/effects/GameResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void GameResource::Describe(engine::ComponentTypeBuilder<GameResource>& t) {
  t.Field("resourseType", &GameResource::resourseType)
      .Field("value", &GameResource::value)
      .Field("gameResource", &GameResource::gameResource)
      .Field("isDummy", &GameResource::isDummy)
      .Method("CollectResource", &GameResource::CollectResource);
}

void GameResource::Awake() {
  // Replaces whatever the scene stored in this described field.
  gameResource = this;
}

void GameResource::CollectResource() {
  ResourceManager* manager = ResourceManager::instance.get();
  if (!manager || manager->isDestroyed()) {
    engine::Log::Write("GameResource " + gameObject().Path() + ": no ResourceManager in the scene");
    // Leaving here also skips the removal, so the pickup stays in the world and can be collected
    // later.
    return;
  }
  manager->CollectResource(gameResource.get());
  // The coroutine delays the destruction, so the object still exists for 0.5 s after the manager
  // receives it.
  if (!isDummy) StartCoroutine(RemoveAfter(0.5f));
}

engine::Routine GameResource::RemoveAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  world().Destroy(gameObject());
}

}  // namespace game
