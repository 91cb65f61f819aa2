#pragma once
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/analytics/AppmetricaAnalytics.h"
#include "sdk/SecondaryAdSdk.h"

namespace game {

// The secondary network's app-open ad, on the AdMob object: loaded once the
// network has started (never shown at a cold start), shown when the player
// brings the app back to the foreground while it is less than TIMEOUT old.
class AppOpen_Code : public engine::Component {
  SINKHOLE_COMPONENT(AppOpen_Code)
 public:
  std::shared_ptr<sdk::AppOpenAd> _ad;
  bool isShowingAd = false;
  std::string AppOpenId;         // configured in content
  double TIMEOUT = 4 * 60 * 60;  // seconds a loaded ad stays fresh
  double _expireTime = 0.0;      // wall clock (local seconds) at which the held ad goes stale

  void Awake() override;
  void OnDestroy() override;

  engine::Routine LoadAndCallFirstAd();
  void CallingAppOpen();
  void LoadOpenApp();
  void ShowAppOpenAdIfAvailable();
  void OnAppStateChanged(sdk::AppState state);
  // True while an ad is held and still fresh (strictly before _expireTime), despite the name.
  bool IsAppOpenAdTimedOut() const;
  // Where the app-open ad's paid events are reported.
  void paidEvent(const sdk::AdValue& adValue, AppmetricaAnalytics::AdFormat adFormat, const std::string& idUnit);

  static void Describe(engine::ComponentTypeBuilder<AppOpen_Code>& t);

 private:
  sdk::SecondaryAdSdk* Sdk() const;
  double Now() const;
  int appStateListener_ = 0;
};

}  // namespace game
