/*
 * Runs the secondary ad network's banner, interstitial and rewarded video from request to reload.
 * Start initialises the SDK, and its completion callback requests each format; a loaded
 * full-screen ad carries a close handler that requests its successor. The held ads are static, so
 * they are shared between instances and outlast any one of them, while the SDK callbacks are tied
 * to the instance that registered them. Interstitial and rewarded requests do nothing while the
 * stored ads-off flag is set or no SDK is present. AdsManager calls in here for its fallbacks, and
 * a granted reward runs the action stored in its _rewarded.
 */
#include "game/ads/AdMob.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/settings/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpen_Code.h"
#include "game/analytics/AdRevenueReport.h"
#include "game/analytics/GA_Aanalytics.h"
#include "game/flow/PrefsKeys.h"

namespace game {

namespace {
using Format = AppmetricaAnalytics::AdFormat;
constexpr float kRewardReloadSeconds = 0.3f;

// The SDK's callbacks may come after this manager went: each checks that it is still there.
template <class F>
auto Bound(AdMob& self, F f) {
  // The generic argument pack lets one wrapper fit callbacks that pass nothing, a paid amount, or
  // an ad with its error text. isDestroyed is tested as well as the pointer, because a destroyed
  // manager may still be reachable through the Ref.
  return [ref = engine::Ref<AdMob>(&self), f](auto&&... args) {
    if (AdMob* m = ref.get(); m && !m->isDestroyed()) f(*m, std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

void AdMob::Describe(engine::ComponentTypeBuilder<AdMob>& t) {
  // OnReward passes the string "DelayRequest" to Invoke, so keep its spelling equal to the entry
  // in this table.
  t.Field("isTestIdOn", &AdMob::isTestIdOn)
      .Field("test_bannerID", &AdMob::test_bannerID)
      .Field("test_interstitialID", &AdMob::test_interstitialID)
      .Field("test_rewardID", &AdMob::test_rewardID)
      .Field("bannerID", &AdMob::bannerID)
      .Field("interstitialID", &AdMob::interstitialID)
      .Field("rewardID", &AdMob::rewardID)
      .Field("adPosition", &AdMob::adPosition)
      .Method("RequestBanner", &AdMob::RequestBanner)
      .Method("bannerShow", &AdMob::bannerShow)
      .Method("bannerHide", &AdMob::bannerHide)
      .Method("BannerTop", &AdMob::BannerTop)
      .Method("BannerBottom", &AdMob::BannerBottom)
      .Method("DestroyBanner", &AdMob::DestroyBanner)
      .Method("RequestInterstitial", &AdMob::RequestInterstitial)
      .Method("ShowInterstialAd", &AdMob::ShowInterstialAd)
      .Method("RequesRewardAd", &AdMob::RequesRewardAd)
      .Method("ShowRewardAd", &AdMob::ShowRewardAd)
      .Method("DelayRequest", &AdMob::DelayRequest);
}

sdk::SecondaryAdSdk* AdMob::Sdk() const {
  return world().services().secondary;
}
bool AdMob::AdsOff() {
  // An absent key reads as 0, so the network is on until something stores 1, as AdsIds does at
  // 1024 MB or less. The flag is read afresh on each call, so a change takes effect at the next
  // check.
  return engine::Prefs::GetInt(keys::kAdsStop, 0) == 1;
}

void AdMob::Awake() {
  // The first live manager keeps the slot. A later one is not destroyed and still runs its own
  // Start, sharing the static ads.
  if (AdMob* live = _instance.get(); !live || live->isDestroyed()) _instance = this;
  _appOpen = gameObject().GetComponent<AppOpen_Code>();
}

void AdMob::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

// Every creation starts the network again.
void AdMob::Start() {
  if (AdsOff()) return;
  sdk::SecondaryAdSdk* s = Sdk();
  if (!s) return;
  // network_ is static too, so a new manager that finds the same SDK keeps the ads loaded earlier
  // until OnInitialized requests new ones.
  if (network_ != s) {  // ads of a network that has gone (an earlier game in this process) are nobody's
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    network_ = s;
  }
  s->SetiOSAppPauseOnBackground(true);
  s->Initialize(Bound(*this, [](AdMob& m) { m.OnInitialized(); }));
}

void AdMob::OnInitialized() {
  RequestBanner();
  RequestInterstitial();
  // The component was looked up in Awake and may be absent, or gone by the time the SDK calls
  // back.
  if (AppOpen_Code* app = _appOpen.get(); app && !app->isDestroyed()) app->StartCoroutine(app->LoadAndCallFirstAd());
  RequesRewardAd();
}

// ---------------------------------------------------------------- banner

void AdMob::RequestBanner() {
  // Unlike the other two requests, this one does not read the ads-off flag; bannerShow checks it
  // before calling, and Start before initialising.
  sdk::SecondaryAdSdk* s = Sdk();
  if (!s) return;
  DestroyBanner();
  // adPosition comes from content, so it is clamped to 0 to 6 before the cast: 9 becomes 6 and -1
  // becomes 0.
  bannerView = s->CreateBannerView(BannerUnit(), sdk::AdSize::Banner,
                                   static_cast<sdk::AdPosition>(std::clamp(adPosition, 0, 6)));
  if (!bannerView) return;
  // Handlers are attached before LoadAd so that an early result finds them in place.
  bannerView->OnBannerAdLoadFailed = Bound(*this, [](AdMob& m, const std::string&) { m.bannerHide(); });
  bannerView->OnAdPaid =
      Bound(*this, [](AdMob& m, const sdk::AdValue& v) { m.paidEvent(v, Format::Banner, m.bannerID, ""); });
  // No show follows: a loaded banner view shows itself.
  bannerView->LoadAd(sdk::AdRequest{});
}

void AdMob::bannerShow() {
  if (AdsOff()) return;
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // isBannerShowing describes the mediation banner: while that one is up, this call hides the
  // secondary banner instead of showing it. Otherwise a held view is shown, and with none held a
  // new one is requested.
  if (ads->isBannerShowing) {
    if (bannerView) bannerView->Hide();
  } else if (bannerView) {
    bannerView->Show();
  } else {
    RequestBanner();
  }
}

void AdMob::bannerHide() {
  if (!AdsOff() && bannerView) bannerView->Hide();
}

void AdMob::BannerTop() {
  if (bannerView) bannerView->SetPosition(sdk::AdPosition::Top);
}

void AdMob::BannerBottom() {
  if (bannerView) bannerView->SetPosition(sdk::AdPosition::Bottom);
}

void AdMob::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
  // The empty pointer is what makes bannerShow request a new view instead of calling Show on a
  // destroyed one.
  bannerView.reset();
}

// ---------------------------------------------------------------- interstitial

void AdMob::RequestInterstitial() {
  sdk::SecondaryAdSdk* s = Sdk();
  if (AdsOff() || !s) return;
  // The held ad is given up before the load starts, so the slot stays empty until the callback
  // fills it.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  s->LoadInterstitial(InterstitialUnit(), sdk::AdRequest{},
                      Bound(*this, [](AdMob& m, std::shared_ptr<sdk::InterstitialAd> ad, const std::string& error) {
                        if (!ad || !error.empty()) return;  // nothing held, nothing scheduled
                        // The member is static, so the lambda can assign it without going through
                        // m.
                        interstitial = ad;
                        ad->OnAdPaid = Bound(m, [](AdMob& a, const sdk::AdValue& v) {
                          a.paidEvent(v, Format::Interstitial, a.interstitialID, "");
                        });
                        ad->OnAdFullScreenContentClosed = Bound(m, [](AdMob& a) { a.RequestInterstitial(); });
                      }));
}

std::optional<bool> AdMob::HasAdmobInterstialAvaible() {
  if (AdsOff()) return false;
  if (!interstitial) return std::nullopt;
  if (interstitial->CanShowAd()) return true;
  RequestInterstitial();
  return std::nullopt;
}

void AdMob::ShowInterstialAd() {
  if (AdsOff()) return;
  if (interstitial) interstitial->Show();
  isPausedDuetoAd = true;
}

// ---------------------------------------------------------------- rewarded video

void AdMob::RequesRewardAd() {
  sdk::SecondaryAdSdk* s = Sdk();
  if (AdsOff() || !s) return;
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
  s->LoadRewarded(RewardUnit(), sdk::AdRequest{},
                  Bound(*this, [](AdMob& m, std::shared_ptr<sdk::RewardedAd> ad, const std::string& error) {
                    if (!ad || !error.empty()) return;
                    rewardedAd = ad;
                    ad->OnAdPaid = Bound(
                        m, [](AdMob& a, const sdk::AdValue& v) { a.paidEvent(v, Format::Rewarded, a.rewardID, ""); });
                    ad->OnAdFullScreenContentClosed = Bound(m, [](AdMob& a) { a.DelayRequest(); });
                  }));
}

void AdMob::ShowRewardAd() {
  if (AdsOff() || !rewardedAd) return;  // still loading: nothing happens
  // A held ad that can no longer show is swapped for a new load and this request ends; the caller
  // has to ask again.
  if (!rewardedAd->CanShowAd()) {
    RequesRewardAd();
    return;
  }
  rewardedAd->Show(Bound(*this, [](AdMob& m) { m.OnReward(); }));
  // Both the latch and the analytics event follow the Show call, whether or not a reward is
  // granted later.
  isPausedDuetoAd = true;
  GA_Aanalytics::GA_RewardedEventADMOB();
}

void AdMob::OnReward() {
  isreward = true;
  AdsManager* ads = AdsManager::instance.get();
  // The action lives on AdsManager for both networks. Without a manager or an action this returns
  // before scheduling a reload, which leaves the next request to the close handler.
  if (!ads || !ads->_rewarded) return;
  const Rewarded action = ads->_rewarded;  // the action may make the next request
  action();
  Invoke("DelayRequest", kRewardReloadSeconds);
}

std::optional<bool> AdMob::HasRewardedAvaiable() {
  if (AdsOff()) return false;
  if (!rewardedAd) return std::nullopt;
  if (rewardedAd->CanShowAd()) return true;
  RequesRewardAd();
  return std::nullopt;
}

void AdMob::DelayRequest() {
  // There is no wait in here: the close handler calls this directly, while OnReward has Invoke run
  // it 0.3 s later.
  if (!AdsOff()) RequesRewardAd();
}

void AdMob::paidEvent(const sdk::AdValue& adValue, AppmetricaAnalytics::AdFormat _adFormat, const std::string& _adId,
                      const std::string&) {
  // The amount goes through FromMicros before it is reported; the unnamed placement argument is
  // not read.
  AdRevenueReport::Secondary(AdRevenueReport::FromMicros(adValue.Value), _adFormat, _adId);
}

}  // namespace game
