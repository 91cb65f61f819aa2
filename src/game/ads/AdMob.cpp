#include "game/ads/AdMob.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void AdMob::Awake() {
  if (AdMob* live = instance.get(); live && live != this && !live->isDestroyed()) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoads(gameObject());
  appStateListener_ = world().services().app.Subscribe([ref = engine::Ref<AdMob>(this)](bool background) {
    if (AdMob* m = ref.get()) m->OnAppStateChanged(background);
  });
}

void AdMob::OnDestroy() {
  if (appStateListener_) world().services().app.Unsubscribe(appStateListener_);
  if (instance.get() == this) instance.reset();
}

std::optional<bool> AdMob::HasAdmobInterstialAvaible() const {
  if (engine::Prefs::GetInt(keys::kAdsStop, 0) == 1) return false;
  return std::nullopt;
}

void AdMob::OnAppStateChanged(bool background) {
  if (background || engine::Prefs::GetInt(keys::kAdsStop, 0) != 0) return;
  // The return to the foreground that ends a full-screen ad shows no app-open ad.
  if (isPausedDuetoAd) isPausedDuetoAd = false;
}

}  // namespace game
