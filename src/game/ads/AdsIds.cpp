/*
 * Turns the device's memory size into stored ad switches, then keeps one instance across loads.
 */
#include "game/ads/AdsIds.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void AdsIds::Awake() {
  if (const engine::Device* device = world().services().device) {
    const int memory = device->systemMemorySize();
    // The limits overlap: 1024 MB sets both flags, 2000 MB only the mediation one. A duplicate
    // instance writes them too, since its check comes later.
    if (memory <= 1024) engine::Prefs::SetInt(keys::kAdsStop, 1);
    if (memory <= 2048) engine::Prefs::SetInt(keys::kMaxAdStop, 1);
  }
  if (AdsIds* live = instance.get(); live && live != this && !live->isDestroyed()) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoads(gameObject());
}

void AdsIds::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace game
