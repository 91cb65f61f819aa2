#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "sdk/MediationSdk.h"
#include "sdk/MediationSim.h"
#include "sdk/OverlayWidgets.h"

namespace engine {
struct Services;
class Random;
}  // namespace engine

namespace sdk {

class AdScreen;

// The mediation SDK's stand-in: ads fill, display and are watched as the sim
// file says, and every answer comes through the main-thread dispatcher, never
// inside the call that asked. Every call is traced as {"type":"sdk","sdk":"mediation",...}
// and every callback as {"type":"sdk_event",...} when it is delivered.
//
// While a full-screen ad shows, the app is in the background (the game is
// paused). Headless, the viewer of the sim file ends it after showSeconds; in a
// window the person does (the interstitial's close button appears after
// showSeconds, the rewarded video pays at the end of its countdown).
class SimulatedMediationSdk : public MediationSdk {
 public:
  // `interactive`: a person watches in a window, so the viewer setting is not used.
  SimulatedMediationSdk(engine::Services& services, engine::Random* random, MediationSim sim, bool interactive);
  ~SimulatedMediationSdk() override;

  void SubscribeInitialized(std::function<void()> handler) override { initialized_ = std::move(handler); }
  void Subscribe(AdFormat format, Handler handler) override { handlers_[Index(format)] = std::move(handler); }
  void SetSdkKey(const std::string& key) override;
  void Initialize() override;
  void SetMuted(bool muted) override;
  bool IsReady(AdFormat format, const std::string& unit) override;
  void Load(AdFormat format, const std::string& unit) override;
  void Show(AdFormat format, const std::string& unit) override;
  void CreateBanner(const std::string& unit, AdAnchor anchor) override;
  void SetBannerBackground(const std::string& unit, float r, float g, float b, float a) override;
  void CreateMrec(const std::string& unit, AdAnchor anchor) override;
  void ShowView(AdFormat format, const std::string& unit) override;
  void HideView(AdFormat format, const std::string& unit) override;

  // Draws the ads from now on (null: none).
  void SetScreen(AdScreen* screen);
  // A scenario's "ad" event: ends the full-screen ad that is showing, watched
  // to the end or closed early. False when none shows.
  bool EndFullScreen(bool watched);
  bool fullScreenShowing() const { return showing_.has_value(); }
  bool muted() const { return muted_; }

 private:
  struct Showing {
    AdFormat format;
    std::string unit;
  };
  struct View {
    std::string unit;
    AdAnchor anchor = AdAnchor::TopLeft;
    bool loaded = false;
    bool visible = false;
    uint64_t generation = 0;  // a view created again drops the old one's pending loads
  };

  static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
  void Call(const char* call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  void Deliver(MediationEvent event);
  MediationEvent Event(MediationEvent::Kind kind, AdFormat format, const std::string& unit) const;
  bool NextFill(AdFormat format);
  bool NextDisplay(AdFormat format);
  void StartShowing(AdFormat format, const std::string& unit);
  void Finish(uint64_t id, bool watched);
  void CreateView(AdFormat format, const std::string& unit, AdAnchor anchor);
  void LoadView(AdFormat format, uint64_t generation);
  void Impression(AdFormat format, const std::string& unit);

  engine::Services& services_;
  engine::Random* random_;
  MediationSim sim_;
  AdScreen* screen_ = nullptr;
  std::function<void()> initialized_;
  std::array<Handler, kAdFormatCount> handlers_;
  bool initializing_ = false;
  bool muted_ = false;
  std::array<int, kAdFormatCount> loads_{};  // attempts so far, for the sim's lists
  std::array<int, kAdFormatCount> shows_{};
  std::map<std::string, bool> loaded_;  // full-screen units holding an ad
  std::optional<Showing> showing_;
  overlay::FullScreenPresenter fullScreen_;
  std::array<std::optional<View>, kAdFormatCount> views_;  // banner and medium rectangle
};

}  // namespace sdk
