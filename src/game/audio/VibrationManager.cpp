/*
 * Gives haptic pulses as a chain of coroutines that share curVibType and isVibContinued. Vibrate
 * sets both and starts waitVibration, which reads them only after its gap, so a later call changes
 * the kind of a pulse still waiting. StopVibration therefore lets a waiting pulse through and only
 * prevents the one after it.
 */
#include "game/audio/VibrationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

// A destroyed holder of Instance does not count as live, so a new manager replaces it, while a
// second one beside a live manager destroys its own object.
void VibrationManager::Awake() {
  if (VibrationManager* live = Instance.get(); live && live != this && !live->isDestroyed()) {
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
}

void VibrationManager::Vibrate(VibrationType::vibType type, bool isLoop) {
  curVibType = type;
  isVibContinued = isLoop;
  StartCoroutine(waitVibration());
}

void VibrationManager::StopVibration() {
  isVibContinued = false;
}

engine::Routine VibrationManager::waitVibration() {
  co_await engine::WaitForSeconds{gapTime};
  // Switching vibration off ends a running loop at its next pulse.
  if (engine::Prefs::GetInt(keys::kVibrations, 0) != 0) co_return;
  // No plain-vibration fallback and no controller rumble: only the haptic preset itself.
  if (auto* haptics = world().services().haptics) haptics->PlayPreset(PresetOf(curVibType), false, false);
  if (isVibContinued) StartCoroutine(waitVibration());
}

sdk::HapticsSdk::Preset VibrationManager::PresetOf(VibrationType::vibType type) {
  using P = sdk::HapticsSdk::Preset;
  switch (type) {
    case VibrationType::vibType::rigid:
      return P::RigidImpact;
    case VibrationType::vibType::success:
      return P::Success;
    case VibrationType::vibType::selection:
      return P::Selection;
    case VibrationType::vibType::failure:
      return P::Failure;
    case VibrationType::vibType::warning:
      return P::Warning;
  }
  return P::RigidImpact;
}

}  // namespace game
