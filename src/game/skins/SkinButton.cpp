/*
 * Runs one button of the skin list: a press selects a skin already recorded as owned, or charges
 * coins or requests a rewarded video to unlock it. Both ways of unlocking end in ApplySkin, which
 * stores the ownership flag and then calls UIManager::SelectSkin; that refreshes the skins panel
 * and so comes back to UpdateStatus. Start only connects the press, as the badges and the tick are
 * set when the panel calls UpdateStatus.
 */
#include "game/skins/SkinButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/flow/GameStats.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/UIManager.h"

namespace game {

void SkinButton::Describe(engine::ComponentTypeBuilder<SkinButton>& t) {
  t.Field("tick", &SkinButton::tick)
      .Field("coinsHolder", &SkinButton::coinsHolder)
      .Field("rewHolder", &SkinButton::rewHolder)
      .Field("coinsValueTxt", &SkinButton::coinsValueTxt)
      .Field("index", &SkinButton::index)
      .Field("byDefaultUnlock", &SkinButton::byDefaultUnlock)
      .Field("isOnCash", &SkinButton::isOnCash)
      .Field("price", &SkinButton::price)
      .Field("outOfCoinsPanel", &SkinButton::outOfCoinsPanel)
      .Method("OnClicked", &SkinButton::OnClicked)
      .Method("ApplySkin", &SkinButton::ApplySkin);
}

void SkinButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    // The listener holds a Ref instead of a bare pointer and looks it up on each press, so a
    // button component that is gone is not called.
    engine::Ref<SkinButton> self = this;
    button->onClick.push_back([self] {
      if (SkinButton* b = self.get()) b->OnClicked();
    });
  }
}

bool SkinButton::IsOwned() const {
  return byDefaultUnlock || engine::Prefs::GetInt(gameObject().name, 0) == 1;
}

void SkinButton::UpdateStatus() {
  auto show = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* object = o.get()) object->SetActive(on);
  };
  if (IsOwned()) {
    show(coinsHolder, false);
    show(rewHolder, false);
    show(tick, index == engine::Prefs::GetInt(keys::kSkin, 0));
    return;
  }
  // The template starts with the tick and both badges hidden.
  show(isOnCash ? coinsHolder : rewHolder, true);
}

void SkinButton::OnClicked() {
  if (SoundManagerQuorin* sound = SoundManagerQuorin::Instance()) sound->PlayClip(sound->uiClick, true, 1.f);
  // Asks for the stored flag and not IsOwned, so the first press on a skin unlocked by default
  // falls through to ApplySkin, free of charge, and gets recorded.
  if (engine::Prefs::GetInt(gameObject().name, 0) == 1) {
    if (UIManager* ui = UIManager::Instance()) ui->SelectSkin(index);
    return;
  }
  if (!byDefaultUnlock) {
    if (!isOnCash) {
      AdsManager::RequestRewarded(Rewarded(*this, &SkinButton::ApplySkin));
      return;
    }
    GameStats& wallet = GameStats::instance();
    // A balance equal to the price is enough: 100 coins buy a skin at 100, while 99 bring up the
    // notice.
    if (wallet.GetCoins() < price) {
      // Enabling and rebinding plays the notice's appear animation from its start.
      if (auto* panel = outOfCoinsPanel.get())
        if (auto* animator = panel->GetComponent<engine::Animator>()) {
          animator->SetEnabled(true);
          animator->Rebind();
        }
      return;
    }
    wallet.SubtractCoins(price);
  }
  ApplySkin();
}

void SkinButton::ApplySkin() {
  std::string caption;
  if (transform().childCount() > 0)
    if (auto* label = transform().GetChild(0)->gameObject().GetComponent<engine::Text>()) caption = label->text;
  GA_Aanalytics::GA_CustomDesingEvent("Skin_" + caption);
  // Has to come before SelectSkin, whose refresh reads this flag through IsOwned to choose between
  // badge and tick.
  engine::Prefs::SetInt(gameObject().name, 1);
  if (UIManager* ui = UIManager::Instance()) ui->SelectSkin(index);
}

}  // namespace game
