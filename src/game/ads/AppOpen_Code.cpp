/*
 * Keeps at most one app-open ad and shows it when the app returns to the foreground.
 * CallingAppOpen starts a coroutine that waits briefly and calls LoadOpenApp; the load callback
 * stores the ad, stamps its expiry and attaches handlers that fetch the next ad once this one
 * closes or fails to open. Awake subscribes to app-state changes, and a foreground change leads to
 * ShowAppOpenAdIfAvailable. The callbacks share _ad, _expireTime and isShowingAd, so a change to
 * one handler has to keep the others in step.
 */
#include "game/ads/AppOpen_Code.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/settings/Prefs.h"
#include "game/ads/AdMob.h"
#include "game/analytics/AdRevenueReport.h"
#include "game/flow/PrefsKeys.h"

namespace game {

namespace {
constexpr float kFirstLoadWait = 0.5f;

bool AdsOff() {
  return engine::Prefs::GetInt(keys::kAdsStop, 0) == 1;
}

// The SDK's callbacks may come after this component went: each checks that it is still there.
template <class F>
auto Bound(AppOpen_Code& self, F f) {
  // The lambda takes any argument list, so one wrapper serves callbacks with no argument, with a
  // state, or with an ad and an error text.
  return [ref = engine::Ref<AppOpen_Code>(&self), f](auto&&... args) {
    if (AppOpen_Code* c = ref.get(); c && !c->isDestroyed()) f(*c, std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

void AppOpen_Code::Describe(engine::ComponentTypeBuilder<AppOpen_Code>& t) {
  t.Field("AppOpenId", &AppOpen_Code::AppOpenId)
      .Method("CallingAppOpen", &AppOpen_Code::CallingAppOpen)
      .Method("LoadOpenApp", &AppOpen_Code::LoadOpenApp)
      .Method("ShowAppOpenAdIfAvailable", &AppOpen_Code::ShowAppOpenAdIfAvailable);
}

sdk::SecondaryAdSdk* AppOpen_Code::Sdk() const {
  return world().services().secondary;
}

double AppOpen_Code::Now() const {
  const engine::Device* device = world().services().device;
  return device ? device->wallClock() : 0.0;
}

void AppOpen_Code::Awake() {
  if (sdk::SecondaryAdSdk* s = Sdk())
    appStateListener_ =
        s->SubscribeAppState(Bound(*this, [](AppOpen_Code& c, sdk::AppState state) { c.OnAppStateChanged(state); }));
}

void AppOpen_Code::OnDestroy() {
  // Zero marks "no subscription", so an Awake that found no SDK leaves nothing to undo here.
  if (sdk::SecondaryAdSdk* s = Sdk(); s && appStateListener_) s->UnsubscribeAppState(appStateListener_);
  appStateListener_ = 0;
}

// Only loads: the first app-open ad is never shown at a cold start.
engine::Routine AppOpen_Code::LoadAndCallFirstAd() {
  co_await engine::WaitForSeconds{kFirstLoadWait};
  LoadOpenApp();
}

void AppOpen_Code::CallingAppOpen() {
  StartCoroutine(LoadAndCallFirstAd());
}

void AppOpen_Code::LoadOpenApp() {
  sdk::SecondaryAdSdk* s = Sdk();
  // With ads turned off the method leaves before touching _ad, so an ad already held stays as it
  // is.
  if (AdsOff() || !s) return;
  // The old ad goes before the new request, so none is held until the answer arrives, and a failed
  // load leaves _ad empty.
  if (_ad) _ad->Destroy();
  _ad.reset();
  s->LoadAppOpen(AppOpenId, sdk::AdRequest{},
                 Bound(*this, [](AppOpen_Code& c, std::shared_ptr<sdk::AppOpenAd> ad, const std::string& error) {
                   if (!ad || !error.empty()) return;  // nothing held, nothing scheduled
                   c._ad = ad;
                   // An ad loaded at 1000 with the default TIMEOUT of 14400 expires at 15400: it
                   // may still be shown at 15399, but not at 15400.
                   c._expireTime = c.Now() + c.TIMEOUT;
                   ad->OnAdFullScreenContentOpened = Bound(c, [](AppOpen_Code& a) { a.isShowingAd = true; });
                   // The closed ad is dropped first, so LoadOpenApp finds _ad empty and does not
                   // call Destroy on it.
                   ad->OnAdFullScreenContentClosed = Bound(c, [](AppOpen_Code& a) {
                     a._ad.reset();
                     a.isShowingAd = false;
                     a.LoadOpenApp();
                   });
                   ad->OnAdFullScreenContentFailed = Bound(c, [](AppOpen_Code& a) {
                     a._ad.reset();
                     a.LoadOpenApp();
                   });
                   ad->OnAdPaid = Bound(c, [](AppOpen_Code& a, const sdk::AdValue& v) {
                     engine::Log::Write("AppOpen view paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
                     // The value is still in micros here; paidEvent converts it to dollars.
                     a.paidEvent(v, AppmetricaAnalytics::AdFormat::AppOpen, a.AppOpenId);
                   });
                 }));
}

bool AppOpen_Code::IsAppOpenAdTimedOut() const {
  return _ad && Now() < _expireTime;
}

void AppOpen_Code::OnAppStateChanged(sdk::AppState state) {
  const bool foreground = state == sdk::AppState::Foreground;
  engine::Log::Write(std::string("App State changed to : ") + (foreground ? "Foreground" : "Background"));
  // The setting is checked here because ShowAppOpenAdIfAvailable does not read it.
  if (foreground && engine::Prefs::GetInt(keys::kAdsStop, 0) == 0) ShowAppOpenAdIfAvailable();
}

void AppOpen_Code::ShowAppOpenAdIfAvailable() {
  AdMob* admob = AdMob::_instance.get();
  if (!admob) return;
  // The foreground return that ends a full-screen ad shows no app-open ad.
  if (admob->isPausedDuetoAd) {
    // Clearing the flag uses it up, so it holds back one foreground return and the next one may
    // show an ad.
    admob->isPausedDuetoAd = false;
    return;
  }
  if (_ad && !isShowingAd && IsAppOpenAdTimedOut()) _ad->Show();
}

void AppOpen_Code::paidEvent(const sdk::AdValue& adValue, AppmetricaAnalytics::AdFormat adFormat,
                             const std::string& idUnit) {
  AdRevenueReport::AppOpen(AdRevenueReport::FromMicros(adValue.Value), adFormat, idUnit);
}

}  // namespace game
