#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/OverlayWidgets.h"
#include "sdk/SecondaryAdSdk.h"
#include "sdk/SecondarySim.h"

namespace engine {
struct Services;
class Random;
}  // namespace engine

namespace sdk {

class AdScreen;

// The secondary network's stand-in: ads fill, show and are watched as the sim
// file's "secondary" section says, and every answer comes through the
// main-thread dispatcher, never inside the call that asked. Every call is
// traced as {"type":"sdk","sdk":"secondary",...} and every callback as
// {"type":"sdk_event",...} when it is delivered.
//
// An interstitial or rewarded video puts the app in the background while it
// shows, as the mediation's do; an app-open ad, shown as the app comes back,
// does not. The app-state notifier reports the app's changes in the next frame.
// The ads it hands out stay safe to hold after it is gone: they then do nothing.
class SimulatedSecondaryAdSdk : public SecondaryAdSdk {
 public:
  // `interactive`: a person watches in a window, so the viewer setting is not used.
  SimulatedSecondaryAdSdk(engine::Services& services, engine::Random* random, SecondarySim sim, bool interactive);
  ~SimulatedSecondaryAdSdk() override;

  void Initialize(std::function<void()> onComplete) override;
  void SetiOSAppPauseOnBackground(bool pause) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unit, const AdRequest& request, LoadCallback<InterstitialAd> done) override;
  void LoadRewarded(const std::string& unit, const AdRequest& request, LoadCallback<RewardedAd> done) override;
  void LoadAppOpen(const std::string& unit, const AdRequest& request, LoadCallback<AppOpenAd> done) override;
  int SubscribeAppState(std::function<void(AppState)> listener) override;
  void UnsubscribeAppState(int id) override;

  // Draws the ads from now on (null: none).
  void SetScreen(AdScreen* screen);
  // A scenario's "ad" event: ends the full-screen ad that is showing, watched
  // to the end or closed early. False when none shows.
  bool EndFullScreen(bool watched);
  bool fullScreenShowing() const { return showing_.has_value(); }
  // An interstitial or rewarded video shows (an app-open ad leaves the app in the foreground).
  bool holdsAppInBackground() const;

  // What every ad object of this stand-in shares (the implementation's side, not the game's).
  struct Ad;
  struct FullScreen;

 private:
  friend struct Ad;
  class Banner;
  class Interstitial;
  class Rewarded;
  class AppOpen;

  struct Showing {
    std::shared_ptr<FullScreen> ad;
    std::function<void()> onReward;
  };

  void Call(const char* call, SecondaryFormat format, const std::string& unit,
            nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  // Traces the event and runs `handler` (when the ad still lives and has one).
  void Deliver(const Ad& ad, const char* event, const std::function<void()>& handler,
               nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  void DeliverPaid(const Ad& ad, const PaidHandler& handler);
  template <class Impl, class Api>
  void Load(SecondaryFormat format, const std::string& unit, LoadCallback<Api> done);
  void Track(const std::shared_ptr<Ad>& ad);
  bool Next(const std::vector<double>& fill, int& attempts);
  bool NextFlag(const std::vector<bool>& flags, int& attempts);

  bool CanShow(FullScreen& ad);
  void Show(const std::shared_ptr<FullScreen>& ad, std::function<void()> onReward);
  void StartShowing(const std::shared_ptr<FullScreen>& ad, std::function<void()> onReward);
  void Finish(uint64_t id, bool watched);

  void LoadBanner(const std::shared_ptr<Banner>& banner);
  void Refresh(const std::weak_ptr<Banner>& banner, uint64_t generation);
  void Destroy(Ad& ad);
  void ShowBanner(Banner& banner);
  void PlaceBanner(Banner& banner);

  const SecondaryFormatSim& Of(SecondaryFormat format) const { return sim_.of(format); }
  static size_t Index(SecondaryFormat format) { return static_cast<size_t>(format); }

  engine::Services& services_;
  engine::Random* random_;
  SecondarySim sim_;
  AdScreen* screen_ = nullptr;
  std::array<int, kSecondaryFormatCount> loads_{};  // attempts so far, for the sim's lists
  std::array<int, kSecondaryFormatCount> shows_{};
  std::array<int, kSecondaryFormatCount> canShows_{};
  std::vector<std::weak_ptr<Ad>> ads_;  // every ad handed out, told when this stand-in goes
  std::optional<Showing> showing_;
  overlay::FullScreenPresenter fullScreen_;
  int appListener_ = 0;
  int lastAppListener_ = 0;
  std::vector<std::pair<int, std::function<void(AppState)>>> appStateListeners_;
};

}  // namespace sdk
