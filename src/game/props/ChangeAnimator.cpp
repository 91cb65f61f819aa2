#include "game/props/ChangeAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

void ChangeAnimator::Start() {
  engine::Animator* a = animator.get();
  if (!a || anims.empty()) return;
  engine::Random* random = world().random;
  const int n = static_cast<int>(anims.size());
  a->SetRuntimeAnimatorController(anims[random ? random->Range(engine::RandomStream::Cosmetic, 0, n) : 0]);
}

}  // namespace game
