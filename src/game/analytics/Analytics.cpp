/*
 * Keeps one Analytics object as the singleton, destroys the object of another that wakes while it
 * lives, and initializes the event SDK.
 */
#include "game/analytics/Analytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/EventAnalyticsSdk.h"

namespace game {

void Analytics::Awake() {
  if (inst && inst.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  inst = this;
  world().KeepAcrossLoads(gameObject());
  if (auto* sdk = world().services().events) sdk->Initialize();
}

}  // namespace game
