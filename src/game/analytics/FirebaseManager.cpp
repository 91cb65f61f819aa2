/*
 * Brings the analytics SDK up in steps and keeps the app-open revenue total. The live instance
 * checks dependencies, waits in delay, runs SetUp, then FetchRemote and ApplyRemote; the answer to
 * one SDK call starts the next step, which fixes their order. ApplyRemote writes the static
 * threshold that CheckTheRevenue compares with the total kept in Prefs. ReportEvent depends on
 * SetUp having run, while CheckTheRevenue and SendFirebaseConsentDetail need only the SDK pointer
 * to send.
 */
#include "game/analytics/FirebaseManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/settings/Prefs.h"
#include "game/ads/AdsGapTimer.h"
#include "game/flow/PrefsKeys.h"

namespace game {

namespace {
using Sdk = sdk::AnalyticsSdk;
constexpr float kSetUpDelaySeconds = 4.f;

// Answers of the SDK come later; each checks that the manager is still there.
template <class F>
auto Bound(FirebaseManager& self, F step) {
  return [ref = engine::Ref<FirebaseManager>(&self), step](auto&&... args) {
    if (FirebaseManager* m = ref.get(); m && !m->isDestroyed()) step(*m, args...);
  };
}
}  // namespace

sdk::AnalyticsSdk* FirebaseManager::Sdk() const {
  return world().services().analytics;
}

void FirebaseManager::Awake() {
  if (FirebaseManager* live = Instance.get(); live && !live->isDestroyed()) return;  // stays, inert
  world().KeepAcrossLoads(gameObject());
  Instance = this;
  // Registration happens once per process, so this is where the process's remote values start.
  AdTimer = 0;
  revenue_maxValue_St.clear();
  revenue_maxValue = kRevenueThreshold;
  sdk::AnalyticsSdk* s = Sdk();
  if (!s) return;
  s->CheckDependencies(Bound(*this, [](FirebaseManager& m, DependencyStatus status) {
    m._dependencyStatus = status;
    // Any other status ends the start-up here, so _firebaseInitialized stays false and ReportEvent
    // keeps dropping events.
    if (status == DependencyStatus::Available) m.StartCoroutine(m.delay());
  }));
}

engine::Routine FirebaseManager::delay() {
  co_await engine::WaitForSeconds{kSetUpDelaySeconds};
  SetUp();
}

void FirebaseManager::SetUp() {
  sdk::AnalyticsSdk* s = Sdk();
  if (!s) return;
  s->SetAnalyticsCollectionEnabled(true);
  s->SetUserProperty("sign_up_method", "Google");
  // Set before the remote values are requested, so events can go out while the fetch is still
  // running or after it fails.
  _firebaseInitialized = true;
  // The user id and properties are set before qa_ping is logged, so they are in place for that
  // event.
  if (isTestMode) {
    s->SetUserId("QA_Tarn");
    s->SetUserProperty("qa_device", "yah_ouqn");
    const engine::Device* device = world().services().device;
    s->SetUserProperty("build", device ? device->version : std::string());
    s->LogEvent("qa_ping");
  }
  // The defaults are empty because the values in force live in the static fields; the answer to
  // this call is what starts the fetch.
  s->SetDefaults({}, Bound(*this, [](FirebaseManager& m) { m.FetchRemote(); }));
}

void FirebaseManager::FetchRemote() {
  sdk::AnalyticsSdk* s = Sdk();
  if (!s) return;
  s->Fetch(0.0, Bound(*this, [](FirebaseManager& m, const Sdk::FetchTask& task) {
             if (task.completed && !task.cancelled && !task.faulted)
               engine::Log::Write("Fetch completed successfully!");
             sdk::AnalyticsSdk* sdk = m.Sdk();
             // The task flags above decide only the log line; going on to Activate depends on the
             // SDK's last fetch status.
             if (!sdk || sdk->LastFetchStatus() != Sdk::FetchStatus::Success) return;
             // The bool that Activate reports is ignored, so ApplyRemote runs for either answer.
             sdk->Activate(Bound(m, [](FirebaseManager& again, bool) { again.ApplyRemote(); }));
           }));
}

void FirebaseManager::ApplyRemote() {
  sdk::AnalyticsSdk* s = Sdk();
  if (!s) return;
  // A key the configuration does not hold keeps the value in force.
  if (const auto adtimer = s->GetLong("adtimer")) {
    // AdTimer keeps the full 64-bit value, while the gap timer gets its low 32 bits as a signed
    // number: 30 gives 30 seconds, and 4294967297 gives 1.
    AdTimer = *adtimer;
    // Seconds, through a 32-bit integer as the gap has always been set.
    const auto seconds = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(AdTimer)));
    if (AdsGapTimer* timer = AdsGapTimer::instance.get()) timer->timeLeft = static_cast<float>(seconds);
  }
  if (const auto customRev = s->GetString("custom_rev")) {
    revenue_maxValue_St = *customRev;
    const engine::Device* device = world().services().device;
    const char separator = device ? device->decimalSeparator() : '.';
    // A text that ParseNumber rejects leaves the earlier threshold in force, although
    // revenue_maxValue_St already holds the new text.
    if (const auto threshold = engine::ParseNumber(revenue_maxValue_St, separator)) revenue_maxValue = *threshold;
  }
}

void FirebaseManager::ReportEvent(const std::string& eventName) {
  if (!_firebaseInitialized) return;
  if (sdk::AnalyticsSdk* s = Sdk()) s->LogEvent(eventName);
}

void FirebaseManager::ReportEvent(const std::string& eventName, const std::string& parameterName,
                                  const std::string& parameterValue) {
  if (!_firebaseInitialized) return;
  if (sdk::AnalyticsSdk* s = Sdk()) s->LogEvent(eventName, {{parameterName, parameterValue}});
}

void FirebaseManager::CheckTheRevenue(double rev) {
  engine::Log::Write("RevenueAds:" + engine::ShortestText(rev));
  // The stored total is always written with '.', whatever the device's number format.
  custom_revenue =
      engine::ParseNumber(engine::Prefs::GetString(keys::kRevenueAdd, keys::kRevenueAddUnset)).value_or(0.0);
  // Stored text that does not parse counts as 0. With 0.06 stored and the default threshold of
  // about 0.1, an impression of 0.03 gives 0.09, which is saved; a further 0.02 gives about 0.11,
  // which reports the total and stores "0".
  currentAccumulatedRevenue = custom_revenue + rev;
  // This text is both logged and stored, and the next call parses it back to continue the sum, so
  // it must stay in a form ParseNumber reads with its default separator.
  const std::string total = engine::ShortestText(currentAccumulatedRevenue);
  const std::string totalAndThreshold = "RevenueAds!:" + total + ":" + engine::ShortestText(revenue_maxValue);
  engine::Log::Write("RevenueAds!:" + total);
  engine::Log::Write(totalAndThreshold);
  if (currentAccumulatedRevenue >= revenue_maxValue) {
    if (sdk::AnalyticsSdk* s = Sdk())
      s->LogEvent("custom_ad_impression", {{"value", currentAccumulatedRevenue}, {"currency", std::string("USD")}});
    engine::Log::Write(totalAndThreshold);
    engine::Prefs::SetString(keys::kRevenueAdd, "0");  // what lies above the threshold is not carried over
  } else {
    engine::Prefs::SetString(keys::kRevenueAdd, total);
  }
}

void FirebaseManager::SendFirebaseConsentDetail(char ad_Personalization) {
  _consentStatus = ad_Personalization == '1' ? ConsentStatus::Granted : ConsentStatus::Denied;
  for (const auto type : {Sdk::ConsentType::AnalyticsStorage, Sdk::ConsentType::AdStorage, Sdk::ConsentType::AdUserData,
                          Sdk::ConsentType::AdPersonalization}) {
    // A type that is already listed is updated in place, so a changed choice adds no duplicates
    // and keeps the order.
    auto it = std::find_if(consentdata.begin(), consentdata.end(), [type](const auto& p) { return p.first == type; });
    if (it != consentdata.end())
      it->second = _consentStatus;
    else
      consentdata.emplace_back(type, _consentStatus);
  }
  if (sdk::AnalyticsSdk* s = Sdk()) s->SetConsent(consentdata);
}

}  // namespace game
