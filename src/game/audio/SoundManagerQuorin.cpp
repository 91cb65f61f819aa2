#include "game/audio/SoundManagerQuorin.h"

namespace game {

void SoundManagerQuorin::PlayClip(const std::shared_ptr<engine::AudioClip>&, bool, float) {}

}  // namespace game
