/*
 * Picks one controller in Start and assigns it once.
 */
#include "game/props/ChangeAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/RandomStreams.h"

namespace game {

void ChangeAnimator::Start() {
  engine::Animator* a = animator.get();
  if (!a || anims.empty()) return;
  engine::Random* random = world().random;
  const int n = static_cast<int>(anims.size());
  // Without a random source the first entry is used; the upper bound n is itself never drawn.
  a->SetRuntimeAnimatorController(anims[random ? random->Range(random->Stream(kCosmeticStream), 0, n) : 0]);
}

}  // namespace game
