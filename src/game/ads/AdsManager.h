#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/Rewarded.h"
#include "sdk/MediationSdk.h"

namespace game {

// Drives the ad-mediation SDK for the whole process: starts it shortly after
// creation, keeps one interstitial and one rewarded video loaded (with up to
// three retries 5 s apart after failures), shows them on request with the
// secondary network as the fallback, and owns the banner and the medium
// rectangle. Every step that needs an absent SDK or manager does nothing.
class AdsManager : public engine::Component {
  SINKHOLE_COMPONENT(AdsManager)
 public:
  static inline engine::Ref<AdsManager> instance;
  static inline std::string InterstitialAdUnitId;
  static inline std::string RewardedAdUnitId;

  // Account values, configured in content.
  std::string maxSdkKey;
  std::string InterstitialAdUnitId_Android;
  std::string RewardedAdUnitId_Android;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;
  int bannerPosition = 0;  // the SDK's anchor number, 0 top left ... 8 bottom right

  int interRequestTime = 0;
  int rewardRequestTime = 0;
  bool isBannerShowing = false;
  Rewarded _rewarded;  // the latest rewarded request's action; replaced by the next, never cleared
  bool isMaxInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  void LoadAds();
  void LoadInterstitial();
  void RequestInter();
  void LoadRewardedAd();
  void RequestVideo();
  void MuteAudio();
  void ShowInterstitial(const std::string& placement);
  void ShowMaxInterstitial();
  void ShowRewardedAd(Rewarded rewarded);
  bool IsVideoLoaded() const;
  void ShowBanner();
  void HideBanner();
  void ShowMRECBanner();
  void HideMRECBanner();
  void ShowMRECBannerPosition(int position);
  void SelfDestroy();

  // Revenue of one mediation impression, per format, reported to every analytics service.
  // The unit id argument is not read: everything comes from the impression record.
  void AdRevenuePaidEvent_Inter(const std::string& adUnitId, const sdk::MediationEvent* impressionData);
  void AdRevenuePaidEvent_Rewarded(const std::string& adUnitId, const sdk::MediationEvent* impressionData);
  void AdRevenuePaidEvent_Banner(const std::string& adUnitId, const sdk::MediationEvent* impressionData);
  void AdRevenuePaidEvent_MREC(const std::string& adUnitId, const sdk::MediationEvent* impressionData);

  // The rewarded request every requester makes: through the secondary network
  // when the mediation SDK is off on this device, else through ShowRewardedAd.
  static void RequestRewarded(Rewarded action);

  static void Describe(engine::ComponentTypeBuilder<AdsManager>& t);

 private:
  sdk::MediationSdk* Sdk() const;
  static bool MaxOff();
  void InitializeInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void InitializeRewardedAds();
  void OnSdkInitialized();
  void OnInterstitialEvent(const sdk::MediationEvent& e);
  void OnRewardedEvent(const sdk::MediationEvent& e);
  void OnBannerEvent(const sdk::MediationEvent& e);
  void OnMrecEvent(const sdk::MediationEvent& e);
};

}  // namespace game
