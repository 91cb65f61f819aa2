/*
 * Runs the bar's fill and a fixed wait side by side, then loads the gameplay scene.
 */
#include "game/startup/Splash.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game {

void Splash::Start() {
  StartCoroutine(LoadGame());
}

engine::Routine Splash::LoadGame() {
  if (engine::Image* bar = fillBar.get()) {
    engine::Ref<engine::Image> ref = bar;
    engine::TweenFloat(bar->gameObject(), bar->fillAmount, 1.f, 3.f, [ref](float v) {
      if (auto* b = ref.get()) b->fillAmount = v;
    }).SetEase(engine::Ease::Linear);
  }
  // As long as the tween above, but timed apart from it, so the scene loads even without a bar.
  co_await engine::WaitForSeconds{3.f};
  world().scenes().LoadScene("GamePlay");
}

}  // namespace game
