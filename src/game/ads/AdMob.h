#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/analytics/AppmetricaAnalytics.h"
#include "sdk/SecondaryAdSdk.h"

namespace game {

class AppOpen_Code;

// The secondary ad network's manager: the fallback for interstitials and
// rewarded videos, the banner whenever the mediation banner fails, and every
// rewarded video on devices where the mediation SDK is off ("MaxAdStop"). The
// whole network is off where "AdsStop" is set. Its app-open ads live on the
// same object, in AppOpen_Code.
class AdMob : public engine::Component {
  SINKHOLE_COMPONENT(AdMob)
 public:
  static inline engine::Ref<AdMob> _instance;
  // The network's current ads; empty while none is loaded or a reload is in flight.
  static inline std::shared_ptr<sdk::BannerView> bannerView;
  static inline std::shared_ptr<sdk::InterstitialAd> interstitial;
  static inline std::shared_ptr<sdk::RewardedAd> rewardedAd;

  // Unit ids, configured in content: the test set is used while isTestIdOn is set. The
  // production ids are the ones reported with revenue, whichever set is in use.
  bool isTestIdOn = false;
  std::string test_bannerID, test_interstitialID, test_rewardID;
  std::string bannerID, interstitialID, rewardID;
  int adPosition = 0;  // the network's banner position: top 0, bottom 1, top left 2 ... centre 6

  // Set just before a full-screen ad of either network shows; the next return to
  // the foreground consumes it, so no app-open ad follows a full-screen ad.
  bool isPausedDuetoAd = false;
  engine::Ref<AppOpen_Code> _appOpen;
  bool isreward = false;  // the network granted a reward

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RequestBanner();
  void bannerShow();
  void bannerHide();
  void BannerTop();
  void BannerBottom();
  void DestroyBanner();

  void RequestInterstitial();
  void ShowInterstialAd();
  // false when the network is off on this device; true when the held interstitial
  // can show; otherwise a failed check (nullopt), which ends the caller's attempt.
  // A held one that cannot show is replaced by a new load first.
  std::optional<bool> HasAdmobInterstialAvaible();

  void RequesRewardAd();
  void ShowRewardAd();
  // The rewarded counterpart of HasAdmobInterstialAvaible.
  std::optional<bool> HasRewardedAvaiable();
  void DelayRequest();

  // Where the paid events of the banner, interstitial and rewarded video are reported.
  void paidEvent(const sdk::AdValue& adValue, AppmetricaAnalytics::AdFormat _adFormat, const std::string& _adId,
                 const std::string& _placementName);

  static void Describe(engine::ComponentTypeBuilder<AdMob>& t);

 private:
  static inline sdk::SecondaryAdSdk* network_ = nullptr;  // the SDK the held ads came from
  sdk::SecondaryAdSdk* Sdk() const;
  static bool AdsOff();
  const std::string& BannerUnit() const { return isTestIdOn ? test_bannerID : bannerID; }
  const std::string& InterstitialUnit() const { return isTestIdOn ? test_interstitialID : interstitialID; }
  const std::string& RewardUnit() const { return isTestIdOn ? test_rewardID : rewardID; }
  void OnInitialized();
  void OnReward();
};

}  // namespace game
