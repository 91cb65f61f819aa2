#pragma once
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The secondary ad network's manager. The network itself is not wired in
// yet: it never loads anything, so it holds no ad to show and every request
// to it ends there. What the mediation side relies on already works: the
// full-screen latch `isPausedDuetoAd`, consumed by the next return to the foreground.
class AdMob : public engine::Component {
  SINKHOLE_COMPONENT(AdMob)
 public:
  static inline engine::Ref<AdMob> instance;
  bool isPausedDuetoAd = false;

  void Awake() override;
  void OnDestroy() override;

  // false when the network is off on this device ("AdsStop"); a failed check
  // (nullopt) when no showable interstitial is held, which ends the caller's attempt.
  std::optional<bool> HasAdmobInterstialAvaible() const;
  void ShowInterstialAd() {}
  void RequestInterstitial() {}
  void ShowRewardAd() {}
  void bannerShow() {}
  void bannerHide() {}

  static void Describe(engine::ComponentTypeBuilder<AdMob>&) {}

 private:
  void OnAppStateChanged(bool background);
  int appStateListener_ = 0;
};

}  // namespace game
