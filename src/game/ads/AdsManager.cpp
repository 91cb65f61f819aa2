/*
 * Drives the mediation SDK's ad formats and turns to AdMob when mediation has nothing to show.
 * Awake schedules LoadAds, which starts the SDK; the initialised callback sets up each format, and
 * from then on SDK events drive reloads, retries, banner switching and revenue reports. Showing a
 * full-screen ad depends on isMaxInitialized, the stored mediation-off flag and the SDK's own
 * readiness, and it sets the isPausedDuetoAd latch on AdMob. Rewarded actions for both networks
 * wait in _rewarded, so a request has to store its action before the ad shows.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/settings/Prefs.h"
#include "game/ads/AdMob.h"
#include "game/ads/AdsGapTimer.h"
#include "game/analytics/AdRevenueReport.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/flow/PrefsKeys.h"

namespace game {

namespace {
using sdk::AdFormat;
using Kind = sdk::MediationEvent::Kind;
constexpr int kMaxRetries = 2;  // a counter of 0, 1 or 2 allows one more retry
constexpr float kRetrySeconds = 5.f;

// Handlers outlive nothing: each checks that the manager is still there.
template <class F>
sdk::MediationSdk::Handler Bound(AdsManager& self, F member) {
  return [ref = engine::Ref<AdsManager>(&self), member](const sdk::MediationEvent& e) {
    if (AdsManager* m = ref.get(); m && !m->isDestroyed()) (m->*member)(e);
  };
}
}  // namespace

void AdsManager::Describe(engine::ComponentTypeBuilder<AdsManager>& t) {
  // Invoke is given the names LoadAds, LoadInterstitial and LoadRewardedAd further down; keep
  // those spellings equal to the entries in this table.
  t.Field("maxSdkKey", &AdsManager::maxSdkKey)
      .Field("InterstitialAdUnitId_Android", &AdsManager::InterstitialAdUnitId_Android)
      .Field("RewardedAdUnitId_Android", &AdsManager::RewardedAdUnitId_Android)
      .Field("BannerAdUnitId", &AdsManager::BannerAdUnitId)
      .Field("MRecAdUnitId", &AdsManager::MRecAdUnitId)
      .Field("bannerPosition", &AdsManager::bannerPosition)
      .Method("LoadAds", &AdsManager::LoadAds)
      .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
      .Method("RequestInter", &AdsManager::RequestInter)
      .Method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
      .Method("RequestVideo", &AdsManager::RequestVideo)
      .Method("ShowBanner", &AdsManager::ShowBanner)
      .Method("HideBanner", &AdsManager::HideBanner)
      .Method("ShowMRECBanner", &AdsManager::ShowMRECBanner)
      .Method("HideMRECBanner", &AdsManager::HideMRECBanner)
      .Method("ShowMRECBannerPosition", &AdsManager::ShowMRECBannerPosition)
      .Method("SelfDestroy", &AdsManager::SelfDestroy);
}

sdk::MediationSdk* AdsManager::Sdk() const {
  return world().services().mediation;
}
bool AdsManager::MaxOff() {
  // Only 1 counts as off here, while the show methods and RequestRewarded compare with 0. The two
  // tests agree as long as nothing but 0 and 1 is stored.
  return engine::Prefs::GetInt(keys::kMaxAdStop, 0) == 1;
}

void AdsManager::Awake() {
  // A second manager removes its own object and returns before LoadAds is scheduled, so it never
  // starts the SDK itself.
  if (AdsManager* live = instance.get(); live && live != this && !live->isDestroyed()) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoads(gameObject());
  // The short delay gives the Awake of other components, such as AdsIds storing the mediation-off
  // flag, a chance to run before LoadAds reads that flag.
  Invoke("LoadAds", 0.01f);
}

void AdsManager::OnDestroy() {
  // A duplicate's end must not clear the slot of the manager that stays.
  if (instance.get() == this) instance.reset();
}

void AdsManager::LoadAds() {
  if (MaxOff()) return;
  sdk::MediationSdk* s = Sdk();
  if (!s) return;
  // Loads, readiness checks and show calls read the static ids, so the configured values are
  // copied before the SDK starts.
  InterstitialAdUnitId = InterstitialAdUnitId_Android;
  RewardedAdUnitId = RewardedAdUnitId_Android;
  // Subscribing comes before Initialize so that the event is not missed, even if it is raised
  // during that call.
  s->SubscribeInitialized([ref = engine::Ref<AdsManager>(this)] {
    if (AdsManager* m = ref.get(); m && !m->isDestroyed()) m->OnSdkInitialized();
  });
  s->SetSdkKey(maxSdkKey);
  s->Initialize();
}

void AdsManager::OnSdkInitialized() {
  engine::Log::Write("MAX SDK Initialized");
  // This has to be set before the set-up calls, because the interstitial and rewarded ones return
  // at once while it is false.
  isMaxInitialized = true;
  InitializeInterstitialAds();
  InitializeBannerAds();
  InitializeMRecAds();
  InitializeRewardedAds();
  // The event-analytics SDK's own impression-revenue integration: the stand-ins have none to subscribe.
}

// ---------------------------------------------------------------- set-up of each format

void AdsManager::InitializeInterstitialAds() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !isMaxInitialized || !s) return;
  // The handler is subscribed before the first load, so that load's result already reaches the
  // retry logic.
  s->Subscribe(AdFormat::Interstitial, Bound(*this, &AdsManager::OnInterstitialEvent));
  LoadInterstitial();
}

void AdsManager::InitializeBannerAds() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !s) return;
  // The configured anchor is clamped to 0 to 8 before the cast, so 12 becomes 8.
  s->CreateBanner(BannerAdUnitId, static_cast<sdk::AdAnchor>(std::clamp(bannerPosition, 0, 8)));
  s->SetBannerBackground(BannerAdUnitId, 0.f, 0.f, 0.f, 0.f);
  s->Subscribe(AdFormat::Banner, Bound(*this, &AdsManager::OnBannerEvent));
}

void AdsManager::InitializeMRecAds() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !s) return;
  s->CreateMrec(MRecAdUnitId, sdk::AdAnchor::TopCenter);
  s->Subscribe(AdFormat::Mrec, Bound(*this, &AdsManager::OnMrecEvent));
}

void AdsManager::InitializeRewardedAds() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !isMaxInitialized || !s) return;
  s->Subscribe(AdFormat::Rewarded, Bound(*this, &AdsManager::OnRewardedEvent));
  LoadRewardedAd();
}

// ---------------------------------------------------------------- loading

void AdsManager::MuteAudio() {
  if (MaxOff()) return;
  // Both load methods call this first, so an ad follows the sound setting stored when its load
  // starts. Only 0 mutes; an absent key reads as kAudioUnset.
  if (sdk::MediationSdk* s = Sdk()) s->SetMuted(engine::Prefs::GetInt(keys::kAudio, keys::kAudioUnset) == 0);
}

void AdsManager::LoadInterstitial() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !isMaxInitialized || !s) return;
  MuteAudio();
  s->Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !s) return;  // no initialisation gate here, unlike the interstitial
  engine::Log::Write("Rewarded loading start=>");
  MuteAudio();
  s->Load(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsManager::RequestInter() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !isMaxInitialized || !s) return;
  // An ad that is already ready is kept, so repeated calls start no further load.
  if (!s->IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) LoadInterstitial();
}

void AdsManager::RequestVideo() {
  sdk::MediationSdk* s = Sdk();
  if (MaxOff() || !isMaxInitialized || !s) return;
  if (!s->IsReady(AdFormat::Rewarded, RewardedAdUnitId)) LoadRewardedAd();
}

bool AdsManager::IsVideoLoaded() const {
  sdk::MediationSdk* s = Sdk();
  // Answers for the mediation SDK alone: a rewarded video held by AdMob does not count.
  return isMaxInitialized && s && s->IsReady(AdFormat::Rewarded, RewardedAdUnitId);
}

// ---------------------------------------------------------------- events

void AdsManager::OnInterstitialEvent(const sdk::MediationEvent& e) {
  switch (e.kind) {
    case Kind::Loaded:
      engine::Log::Write("Max Interstitial ad loaded");
      interRequestTime = 0;
      break;
    case Kind::LoadFailed:
    case Kind::DisplayFailed:
      // The counter is tested before it is raised. Failures that find it at 0, 1 and 2 each
      // schedule a retry and leave it at 3; the next failure finds 3 and schedules nothing. A
      // Loaded event sets it back to 0. Load and display failures share this one counter.
      if (interRequestTime <= kMaxRetries) {
        ++interRequestTime;
        Invoke("LoadInterstitial", kRetrySeconds);
        world().SetTimeScale(1.f);
      }
      break;
    case Kind::Hidden:
      Invoke("LoadInterstitial", 0.5f);
      // The scale is set to 1, not to a remembered earlier value.
      world().SetTimeScale(1.f);
      break;
    case Kind::RevenuePaid:
      AdRevenuePaidEvent_Inter(e.unit, &e);
      break;
    default:  // displayed
      break;
  }
}

void AdsManager::OnRewardedEvent(const sdk::MediationEvent& e) {
  switch (e.kind) {
    case Kind::Loaded:
      engine::Log::Write("RewardedAd Loaded event");
      rewardRequestTime = 0;
      break;
    case Kind::LoadFailed:
      if (rewardRequestTime <= kMaxRetries) {
        ++rewardRequestTime;
        Invoke("LoadRewardedAd", kRetrySeconds);
      }
      break;
    case Kind::Hidden:
      // For a rewarded video the gap between ads counts from its closing, whereas ShowInterstitial
      // restarts the timer just before the ad shows.
      AdsGapTimer::Restart();
      LoadRewardedAd();
      break;
    case Kind::Reward: {
      // Resetting the counter gives the coming load its full set of retries. The load starts
      // before the action runs, so the next video is already on its way if the action asks for
      // one.
      rewardRequestTime = 0;
      LoadRewardedAd();
      // A new request assigns _rewarded, which would replace the callable while it is still
      // running; the local copy stays intact.
      const Rewarded action = _rewarded;  // the action may make the next request
      if (action) action();
      break;
    }
    case Kind::RevenuePaid:
      AdRevenuePaidEvent_Rewarded(e.unit, &e);
      break;
    default:  // displayed, display failed (no reload)
      break;
  }
}

void AdsManager::OnBannerEvent(const sdk::MediationEvent& e) {
  if (e.kind == Kind::Loaded) {
    // A loaded mediation banner takes over: the secondary banner is hidden first, then this one is
    // shown.
    isBannerShowing = true;
    if (AdMob* admob = AdMob::_instance.get()) admob->bannerHide();
    ShowBanner();
  } else if (e.kind == Kind::LoadFailed) {
    // The flag must be cleared before bannerShow, which reads it to choose between hiding and
    // showing the secondary banner.
    isBannerShowing = false;
    if (AdMob* admob = AdMob::_instance.get()) admob->bannerShow();
    HideBanner();
  } else if (e.kind == Kind::RevenuePaid) {
    AdRevenuePaidEvent_Banner(e.unit, &e);
  }
}

void AdsManager::OnMrecEvent(const sdk::MediationEvent& e) {  // loaded, failed and clicked need nothing
  if (e.kind == Kind::RevenuePaid) AdRevenuePaidEvent_MREC(e.unit, &e);
}

// ---------------------------------------------------------------- revenue

void AdsManager::AdRevenuePaidEvent_Inter(const std::string&, const sdk::MediationEvent* impressionData) {
  AdRevenueReport::Mediation(impressionData, AppmetricaAnalytics::AdFormat::Interstitial);
}

void AdsManager::AdRevenuePaidEvent_Rewarded(const std::string&, const sdk::MediationEvent* impressionData) {
  AdRevenueReport::Mediation(impressionData, AppmetricaAnalytics::AdFormat::Rewarded);
}

void AdsManager::AdRevenuePaidEvent_Banner(const std::string&, const sdk::MediationEvent* impressionData) {
  AdRevenueReport::Mediation(impressionData, AppmetricaAnalytics::AdFormat::Banner);
}

void AdsManager::AdRevenuePaidEvent_MREC(const std::string&, const sdk::MediationEvent* impressionData) {
  AdRevenueReport::Mediation(impressionData, AppmetricaAnalytics::AdFormat::MREC);
}

// ---------------------------------------------------------------- showing

void AdsManager::ShowInterstitial(const std::string& placement) {
  sdk::MediationSdk* s = Sdk();
  AdMob* admob = AdMob::_instance.get();
  // Mediation comes first and needs an initialised SDK, a ready ad and an off flag of 0. If one of
  // these is missing, control falls through to the secondary network.
  if (isMaxInitialized && s && s->IsReady(AdFormat::Interstitial, InterstitialAdUnitId) &&
      engine::Prefs::GetInt(keys::kMaxAdStop, 0) == 0) {
    AdsGapTimer::Restart();
    if (!admob) return;  // the latch lives on the secondary network's manager
    admob->isPausedDuetoAd = true;
    GA_Aanalytics::GA_CustomDesingEvent("IntAd_" + placement);
    ShowMaxInterstitial();
    GA_Aanalytics::GA_IntEvent_MAX();
    return;
  }
  // This load serves a later attempt; the current one carries on with whatever AdMob holds.
  LoadInterstitial();
  if (!admob) return;
  const std::optional<bool> available = admob->HasAdmobInterstialAvaible();
  // The test is for an empty optional, not for false; the dereference below tells true from false.
  if (!available) return;  // nothing showable held: the attempt ends here
  if (*available) {
    AdsGapTimer::Restart();
    admob->isPausedDuetoAd = true;
    GA_Aanalytics::GA_CustomDesingEvent("IntAd_" + placement);
    admob->ShowInterstialAd();
    GA_Aanalytics::GA_IntEvent_ADMOB();
  } else {
    admob->RequestInterstitial();
  }
}

void AdsManager::ShowMaxInterstitial() {
  if (MaxOff()) return;
  if (sdk::MediationSdk* s = Sdk()) s->Show(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::ShowRewardedAd(Rewarded rewarded) {
  // The action is stored before any check, so it replaces the previous one even if no ad shows.
  // OnRewardedEvent and AdMob::OnReward both run it from here.
  _rewarded = std::move(rewarded);
  if (!isMaxInitialized) return;
  sdk::MediationSdk* s = Sdk();
  AdMob* admob = AdMob::_instance.get();
  if (s && s->IsReady(AdFormat::Rewarded, RewardedAdUnitId) && engine::Prefs::GetInt(keys::kMaxAdStop, 0) == 0) {
    if (!admob) return;
    admob->isPausedDuetoAd = true;
    s->Show(AdFormat::Rewarded, RewardedAdUnitId);
    GA_Aanalytics::GA_RewardedEventMAX();
    return;
  }
  // No mediation video can show now, so one is loaded for later while AdMob tries its own.
  LoadRewardedAd();
  if (!admob) return;
  admob->ShowRewardAd();
  admob->isPausedDuetoAd = true;  // set even when nothing showed; the next foreground return consumes it
}

void AdsManager::RequestRewarded(Rewarded action) {
  // With the flag at 1, LoadAds never starts the SDK, and ShowRewardedAd would stop at its
  // isMaxInitialized check. This path therefore stores the action itself and goes straight to
  // AdMob. A 1500 MB device is such a case: AdsIds turns mediation off there but leaves the
  // secondary network on.
  if (engine::Prefs::GetInt(keys::kMaxAdStop, 0) != 0) {
    AdMob* admob = AdMob::_instance.get();
    AdsManager* ads = instance.get();
    if (admob && ads) {
      ads->_rewarded = std::move(action);
      admob->ShowRewardAd();
    }
    return;
  }
  if (AdsManager* ads = instance.get()) ads->ShowRewardedAd(std::move(action));
}

// ---------------------------------------------------------------- banner and medium rectangle

void AdsManager::ShowBanner() {
  if (MaxOff()) return;
  if (sdk::MediationSdk* s = Sdk()) s->ShowView(AdFormat::Banner, BannerAdUnitId);
}

void AdsManager::HideBanner() {
  // Hiding does not read the mediation-off flag, unlike showing, so a visible banner can still be
  // taken down after the flag is set.
  if (sdk::MediationSdk* s = Sdk()) s->HideView(AdFormat::Banner, BannerAdUnitId);
}

void AdsManager::ShowMRECBanner() {
  if (MaxOff()) return;
  if (sdk::MediationSdk* s = Sdk()) s->ShowView(AdFormat::Mrec, MRecAdUnitId);
}

void AdsManager::HideMRECBanner() {
  if (MaxOff()) return;
  if (sdk::MediationSdk* s = Sdk()) s->HideView(AdFormat::Mrec, MRecAdUnitId);
}

void AdsManager::ShowMRECBannerPosition(int position) {
  sdk::MediationSdk* s = Sdk();
  if (!s) return;
  // The rectangle is created again at the requested anchor and then shown. The position is clamped
  // first, so 10 ends up as 8, bottom right.
  s->CreateMrec(MRecAdUnitId, static_cast<sdk::AdAnchor>(std::clamp(position, 0, 8)));
  s->ShowView(AdFormat::Mrec, MRecAdUnitId);
}

void AdsManager::SelfDestroy() {
  // The slot is emptied before the object goes, so lookups stop finding this manager at once and a
  // new one can register. OnDestroy then finds that the slot is no longer its own and leaves it
  // alone.
  instance.reset();
  world().Destroy(gameObject());
}

}  // namespace game
