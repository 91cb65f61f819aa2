#pragma once
#include <functional>
#include <string>

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec };
inline constexpr int kAdFormatCount = 4;

// The SDK's nine anchors for banners and medium rectangles, in its own numbering.
enum class AdAnchor {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// One callback of the SDK. `revenue`, `networkName` and `formatLabel` describe
// the impression of a revenue-paid event.
struct MediationEvent {
  enum class Kind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Reward, RevenuePaid, Clicked, Collapsed };
  Kind kind = Kind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  double revenue = 0.0;
  std::string networkName;
  std::string formatLabel;
};

// What the game needs of the ad-mediation SDK. Every answer that is not a
// plain query comes later, on the main thread, through the handlers.
class MediationSdk {
 public:
  using Handler = std::function<void(const MediationEvent&)>;
  virtual ~MediationSdk() = default;

  // Subscriptions: one handler per format (a later one replaces it) and the initialised event.
  virtual void SubscribeInitialized(std::function<void()> handler) = 0;
  virtual void Subscribe(AdFormat format, Handler handler) = 0;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  virtual void SetMuted(bool muted) = 0;

  // Interstitials and rewarded videos by unit id.
  virtual bool IsReady(AdFormat format, const std::string& unit) = 0;
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual void Show(AdFormat format, const std::string& unit) = 0;

  // The banner and the medium rectangle: created (and loading) at an anchor, then shown or hidden.
  virtual void CreateBanner(const std::string& unit, AdAnchor anchor) = 0;
  virtual void SetBannerBackground(const std::string& unit, float r, float g, float b, float a) = 0;
  virtual void CreateMrec(const std::string& unit, AdAnchor anchor) = 0;
  virtual void ShowView(AdFormat format, const std::string& unit) = 0;
  virtual void HideView(AdFormat format, const std::string& unit) = 0;

  static const char* Name(AdFormat format);
  static const char* Name(MediationEvent::Kind kind);
};

}  // namespace sdk
