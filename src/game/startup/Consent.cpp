/*
 * Loads scene 1 at once when consent is already stored, and otherwise waits for the play button,
 * which stores it first.
 */
#include "game/startup/Consent.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/settings/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void Consent::Awake() {
  if (engine::Prefs::GetInt(keys::kHasConsented, 0) == 1) world().scenes().LoadScene(1);
}

void Consent::OnClickPP() {
  // Without a device service the press does nothing.
  if (engine::Device* device = world().services().device) device->OpenURL(ppUrl);
}

void Consent::OnClickPlay() {
  engine::Prefs::SetInt(keys::kHasConsented, 1);
  world().scenes().LoadScene(1);
}

}  // namespace game
