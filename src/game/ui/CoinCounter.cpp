/*
 * Shows the wallet's balance and, when it has grown since a counter last showed it, counts up
 * while coins fly into the icon. Start compares the wallet with the file-level shownBalance and
 * either shows the amount or starts FlyIn, which launches the coins one after another. Each
 * landing raises the text by a step. While flying_ is set Update leaves the text alone; FlyIn
 * clears the flag at the end and shows the final amount.
 */
#include "game/ui/CoinCounter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectPlacement.h"
#include "game/flow/GameStats.h"

namespace game {

namespace {
// The balance the last counter showed; -1 before the first. Like the wallet object it lasts
// across scene reloads, not across runs.
int shownBalance = -1;
}  // namespace

void CoinCounter::ForgetShownBalance() {
  shownBalance = -1;
}

void CoinCounter::Describe(engine::ComponentTypeBuilder<CoinCounter>& t) {
  t.Field("countText", &CoinCounter::countText)
      .Field("icon", &CoinCounter::icon)
      .Field("flyingCoin", &CoinCounter::flyingCoin)
      .Field("startDelay", &CoinCounter::startDelay)
      .Field("flightTime", &CoinCounter::flightTime)
      .Field("stagger", &CoinCounter::stagger)
      .Field("maxCoins", &CoinCounter::maxCoins);
}

void CoinCounter::Show(int balance) {
  // Remembered so that Update rewrites the text only when the wallet differs from it.
  shown_ = balance;
  if (engine::Text* text = countText.get()) text->text = std::to_string(balance);
}

void CoinCounter::Start() {
  const int balance = GameStats::instance().GetCoins();
  const int before = shownBalance;
  // Stored before the flight begins, so a scene reloaded halfway does not fly the same coins
  // again.
  shownBalance = balance;
  if (before >= 0 && balance > before && icon && !flyingCoin.empty()) {
    Show(before);
    flying_ = true;
    StartCoroutine(FlyIn(before, balance));
  } else {
    Show(balance);
  }
}

void CoinCounter::Update() {
  // A purchase or a reward during the level shows at once; only a level's opening flies.
  if (flying_) return;
  const int balance = GameStats::instance().GetCoins();
  if (balance != shown_) Show(balance);
  shownBalance = balance;
}

engine::Routine CoinCounter::FlyIn(int from, int to) {
  co_await engine::WaitForSeconds{startDelay};
  // One coin for every 10 gained, rounded up, within 3 and maxCoins: a gain of 45 gives 54 / 10 =
  // 5 coins, a gain of 5 is raised to 3, and 500 is cut to the default 10. The inner max keeps the
  // clamp's bounds in order when maxCoins is below 3.
  const int count = std::clamp((to - from + 9) / 10, 3, std::max(3, maxCoins));
  for (int i = 0; i < count; ++i) {
    Launch(i, count, from, to);
    co_await engine::WaitForSeconds{stagger};
  }
  // Waits out the last coin's flight with 0.1 s to spare, so its landing comes before the final
  // amount.
  co_await engine::WaitForSeconds{flightTime + 0.1f};
  flying_ = false;
  // Brings the text to the full amount even if Launch returned early and no coin landed.
  Show(to);
}

void CoinCounter::Launch(int index, int count, int from, int to) {
  engine::RectTransform* target = icon.get();
  const engine::Camera* camera = engine::Camera::main();
  if (!target || !camera || !world().resources) return;
  // Climbs to the topmost ancestor, so the ring is laid out around the middle of that rectangle
  // and not of the counter.
  engine::Transform* canvas = &transform();
  while (canvas->parent()) canvas = canvas->parent();
  std::vector<engine::GameObject*> roots;
  try {
    roots = world().resources->Instantiate(world(), flyingCoin, canvas);
  } catch (const engine::ContentError& e) {
    for (const auto& line : e.lines) engine::Log::Write(line);
    return;
  }
  engine::RectTransform* coin = roots.empty() ? nullptr : roots.front()->GetComponent<engine::RectTransform>();
  if (!coin) {
    for (engine::GameObject* root : roots) world().Destroy(*root);
    return;
  }
  // Out of a small ring round the screen's middle, so the coins come as a shower, not a line.
  const float angle = 2.39996f * static_cast<float>(index);  // the golden angle spreads them evenly
  // With 10 coins the first starts about 60 units from the middle and the last about 128; the
  // square root keeps the outer coins from thinning out.
  const float radius = 40.f + 90.f * std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(count));
  coin->anchorMin = coin->anchorMax = glm::vec2(0.5f);
  coin->anchoredPosition = {radius * std::cos(angle), radius * std::sin(angle)};
  const glm::vec2 screen = camera->screenSize();
  // Moves the coin under the icon without a visible jump, so the tween can simply aim at an
  // anchored position of zero.
  engine::SetParentKeepingPlacement(*coin, target->transform(), screen);

  const engine::Ref<engine::GameObject> flying = &coin->gameObject();
  const engine::Ref<CoinCounter> self = this;
  engine::TweenAnchoredPosition(*coin, glm::vec2(0.f), flightTime, engine::Ease::InBack)
      .OnComplete([flying, self, count, from, to] {
        if (engine::GameObject* f = flying.get()) f->world().Destroy(*f);
        CoinCounter* counter = self.get();
        if (!counter) return;
        ++counter->landed_;
        // Counts in whole steps: from 100 to 145 with 5 coins the landings show 109, 118, 127, 136
        // and 145.
        counter->Show(from + (to - from) * std::min(counter->landed_, count) / count);
        if (engine::RectTransform* target = counter->icon.get()) {
          const engine::Ref<engine::Transform> iconTransform = &target->transform();
          // The scale is set back to 1 once a shake completes, so landings in quick succession
          // leave no offset on the icon.
          engine::ShakeScale(target->transform(), 0.12f, glm::vec3(0.25f), 4, 0.f, true).OnComplete([iconTransform] {
            if (engine::Transform* t = iconTransform.get()) t->SetLocalScale(glm::vec3(1.f));
          });
        }
      });
}

}  // namespace game
