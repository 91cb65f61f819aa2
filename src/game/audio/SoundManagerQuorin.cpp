#include "game/audio/SoundManagerQuorin.h"

namespace game {

// Sound output arrives with the audio device; until then every call is silent.
void SoundManagerQuorin::PlayClip(const Clip&, bool, float) {}
void SoundManagerQuorin::PlayGulpSound() {}
void SoundManagerQuorin::PlayMovement() {}
void SoundManagerQuorin::StopMovement() {}

}  // namespace game
