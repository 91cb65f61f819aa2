#include "game/ui/OffPanelAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void OffPanelAnimation::OffPanel() {
  // The closing animation: the panel shrinks away within the half second.
  engine::TweenScale(transform(), glm::vec3(0.f), 0.45f).SetEase(engine::Ease::InBack);
  Invoke("Off", 0.5f);
}

void OffPanelAnimation::Off() {
  gameObject().SetActive(false);
}

}  // namespace game
