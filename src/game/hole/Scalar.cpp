/*
 * Turns swallowed points into hole growth and the level's outcome. CalculateProgress adds each
 * gain to two counters: Points, which is spent at every growth step, and TotalPoints, which keeps
 * the running sum and decides win or fail. Reaching a threshold leads through UpdateValue back
 * into CalculateProgress, so one gain can pass several steps. Update redraws the bar from the same
 * Points and threshold.
 */
#include "game/hole/Scalar.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/RandomStreams.h"
#include "game/effects/CoolEffect.h"
#include "game/flow/GameManager.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"
#include "game/hole/TextObject.h"

namespace game {

void Scalar::Describe(engine::ComponentTypeBuilder<Scalar>& t) {
  t.Field("player", &Scalar::player)
      .Field("fillImage", &Scalar::fillImage)
      .Field("pointsForScale", &Scalar::pointsForScale)
      .Field("pointsForWin", &Scalar::pointsForWin)
      .Field("eatFX", &Scalar::eatFX);
}

void Scalar::Start() {
  CurrentLevel = 0;
  Points = 0.f;
}

const int* Scalar::CurrentThreshold() const {
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(pointsForScale.size())) return nullptr;
  return &pointsForScale[CurrentLevel];
}

void Scalar::Update() {
  engine::Image* fill = fillImage.get();
  if (!fill) return;
  // Past the last step the bar stays full.
  const int* threshold = CurrentThreshold();
  // The test for a positive threshold keeps the division away from zero; 5 points of 20 fill a
  // quarter.
  fill->fillAmount = threshold && *threshold > 0 ? Points / static_cast<float>(*threshold) : 1.f;
}

void Scalar::CalculateProgress(int increaser) {
  GameManager* gm = GameManager::Instance();
  if (!gm->isEatStart) gm->isEatStart = true;
  Player* avatar = player.get();
  if (!avatar || avatar->isWin || avatar->isFail) return;
  // Zero and negative amounts show no effects, which keeps the re-entry from UpdateValue silent.
  if (increaser >= 1) {
    if (auto* fx = eatFX.get()) fx->Play();
    if (!gm->textObj.empty() && world().resources) {
      try {
        auto roots = world().resources->Instantiate(world(), gm->textObj, &avatar->transform());
        if (!roots.empty())
          if (auto* text = roots.front()->GetComponent<TextObject>()) text->AssignValue(increaser, true);
      } catch (const engine::ContentError& e) {
        for (const auto& line : e.lines) engine::Log::Write(line);
      }
    }
    engine::Random* random = world().random;
    if (random && random->Range(random->Stream(kCosmeticStream), 0, 2) == 1) {
      const glm::vec3 p = avatar->transform().position();
      CoolEffect::Instance()->Play({p.x, 1.f, p.z});
    }
  }
  Points += static_cast<float>(increaser);
  TotalPoints += static_cast<float>(increaser);
  // The outcome is settled before growth, so a winning gain returns without scaling the hole.
  if (TotalPoints >= static_cast<float>(pointsForWin)) {
    avatar->OnLevelWin();
    return;
  }
  if (TotalPoints < 0.f) {
    avatar->OnLevelFail();
    return;
  }
  const int* threshold = CurrentThreshold();
  if (threshold && Points >= static_cast<float>(*threshold)) {
    if (auto* fill = fillImage.get()) fill->fillAmount = 1.f;
    if (OnChangePosition* hole = avatar->holeScript.get()) StartCoroutine(hole->ScaleHole());
    UpdateValue();
  }
}

// Carries the surplus over: with thresholds 10 and 20, 33 points leave 23 at step 1, then 3 at
// step 2, where no threshold remains and the recursion ends.
void Scalar::UpdateValue() {
  if (const int* threshold = CurrentThreshold()) Points -= static_cast<float>(*threshold);
  CurrentLevel += 1;
  CalculateProgress(0);
}

}  // namespace game
