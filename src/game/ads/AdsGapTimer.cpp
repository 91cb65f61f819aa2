/*
 * Keeps a single timer alive across loads and opens the gate for full-screen ads once enough game
 * time has passed.
 */
#include "game/ads/AdsGapTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void AdsGapTimer::Awake() {
  if (AdsGapTimer* live = instance.get(); live && live != this && !live->isDestroyed()) {
    world().Destroy(gameObject());  // counts as gone at once, within the creation step
    return;
  }
  instance = this;
  world().KeepAcrossLoads(gameObject());
}

void AdsGapTimer::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void AdsGapTimer::Update() {
  if (canShowAd) return;
  // Time adds up only while the gate is shut; with a gap of 20 it opens on the first update that
  // reaches 20 s.
  time += world().time().deltaTime;
  if (time >= timeLeft) canShowAd = true;
}

void AdsGapTimer::ResetTimer() {
  time = 0.f;
  canShowAd = false;
}

}  // namespace game
