/*
 * Copies each eye's position, not its rotation, onto its look, skipping missing references and
 * unpaired entries.
 */
#include "game/hole/SkinEyes.h"

#include "engine/core/Transform.h"

namespace game {

void SkinEyes::LateUpdate() {
  for (size_t i = 0; i < eyes.size() && i < looks.size(); ++i) {
    const engine::Transform* eye = eyes[i].get();
    engine::Transform* look = looks[i].get();
    if (eye && look) look->SetPosition(eye->position());
  }
}

}  // namespace game
