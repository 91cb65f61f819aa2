/*
 * Moves, scales and fades a hint hand through a looping gesture. PoseAt turns a phase into a pose
 * without touching any state; Update feeds it the unscaled time divided by period and applies the
 * pose around rest_. Update waits for Start, which records that rest position.
 */
#include "game/ui/HintHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Eases from 0 to 1, slow at both ends. The clamp holds the result at 1 where PoseAt divides by
// less time than the branch lasts.
float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
}  // namespace

HintHand::Pose HintHand::PoseAt(float phase) {
  // 0-0.15 press at the start, 0.15-0.7 drag across, 0.7-0.82 lift, 0.82-1 fade away and back.
  const float p = phase - std::floor(phase);
  Pose pose{-1.f, 1.f, 1.f};
  if (p < 0.15f) {
    pose.scale = 1.f - 0.15f * Smooth(p / 0.15f);
    pose.alpha = Smooth(p / 0.08f);
  } else if (p < 0.7f) {
    // Halfway through the drag, at p = 0.425, Smooth(0.5) is 0.5 and the hand is at 0, its resting
    // place.
    pose.along = -1.f + 2.f * Smooth((p - 0.15f) / 0.55f);
    pose.scale = 0.85f;
  } else if (p < 0.82f) {
    pose.along = 1.f;
    pose.scale = 0.85f + 0.15f * Smooth((p - 0.7f) / 0.12f);
  } else {
    pose.along = 1.f;
    // Reaches 0 at p = 0.94, so the jump from 1 back to -1 at the end of the cycle is not seen.
    pose.alpha = 1.f - Smooth((p - 0.82f) / 0.12f);
  }
  return pose;
}

void HintHand::Start() {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rest_ = rect->anchoredPosition;
  started_ = true;
}

void HintHand::Update() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!started_ || !rect || period <= 0.f) return;
  const Pose pose = PoseAt(static_cast<float>(world().time().unscaledTime / period));
  rect->anchoredPosition = rest_ + travel * pose.along;
  transform().SetLocalScale(glm::vec3(pose.scale, pose.scale, 1.f));
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color.a = pose.alpha;
}

}  // namespace game
