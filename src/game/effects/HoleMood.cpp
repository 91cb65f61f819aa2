#include "game/effects/HoleMood.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void HoleMood::Update() {
  Player* p = player.get();
  if (reacted_ || !p || (!p->isWin && !p->isFail)) return;
  reacted_ = true;
  if (p->isWin)
    Rejoice(*p);
  else
    Droop(*p);
}

void HoleMood::Rejoice(Player& p) {
  if (engine::ParticleSystem* fx = confetti.get()) fx->Play();
  for (engine::Transform* eye : {p.leftEye.get(), p.rightEye.get()}) {
    if (!eye) continue;
    const glm::vec3 s = eye->localScale();
    // Squash, spring up, squash again, then settle into a squint: "^ ^".
    engine::TweenScale(*eye, s * glm::vec3(1.35f, 0.45f, 1.f), 0.12f).SetEase(engine::Ease::OutQuad);
    engine::TweenScale(*eye, s * glm::vec3(0.85f, 1.3f, 1.f), 0.14f).SetDelay(0.12f).SetEase(engine::Ease::OutQuad);
    engine::TweenScale(*eye, s * glm::vec3(1.3f, 0.5f, 1.f), 0.12f).SetDelay(0.26f).SetEase(engine::Ease::OutQuad);
    engine::TweenScale(*eye, s * glm::vec3(1.2f, 0.55f, 1.f), 0.5f).SetDelay(0.38f).SetEase(engine::Ease::OutElastic);
    // A little hop of the whole eye with the springs.
    if (engine::Transform* mount = eye->parent()) {
      const float y = mount->localPosition().y;
      engine::TweenLocalHeight(*mount, y + 0.12f, 0.14f).SetDelay(0.12f).SetEase(engine::Ease::OutQuad);
      engine::TweenLocalHeight(*mount, y, 0.3f).SetDelay(0.26f).SetEase(engine::Ease::OutBounce);
    }
  }
}

void HoleMood::Droop(Player& p) {
  int side = -1;
  for (engine::Transform* eye : {p.leftEye.get(), p.rightEye.get()}) {
    if (!eye) continue;
    const glm::vec3 s = eye->localScale();
    // Heavy lids and a sad tilt outward, the gaze falling to the ground; quick, so it shows before the hole is gone.
    engine::TweenScale(*eye, s * glm::vec3(1.05f, 0.6f, 1.f), 0.25f).SetEase(engine::Ease::OutQuad);
    engine::TweenLocalEulerAngles(*eye, glm::vec3(0.f, 0.f, 22.f * static_cast<float>(side)), 0.25f)
        .SetEase(engine::Ease::OutQuad);
    if (engine::Transform* mount = eye->parent())
      engine::TweenLocalHeight(*mount, mount->localPosition().y - 0.1f, 0.3f).SetEase(engine::Ease::OutQuad);
    if (eye->childCount() > 0) {
      engine::Transform* pupil = eye->GetChild(0);
      engine::TweenLocalHeight(*pupil, -0.03f, 0.25f).SetEase(engine::Ease::OutQuad);
    }
    side = -side;
  }
}

}  // namespace game
