#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

// What the game needs of the secondary ad network's SDK: banner, interstitial,
// rewarded and app-open ads by unit id, their paid values, and an app-state
// notifier. Every answer that is not a plain query comes later, on the main
// thread: load results through their callbacks, ad events through the handlers
// the game sets on the ad.

enum class SecondaryFormat { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr int kSecondaryFormatCount = 4;

// What an impression paid: an amount in millionths of the currency unit and the currency code.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode;
};

// The network's ad request; the game sets nothing on it.
struct AdRequest {};

// The network's banner positions, in its own numbering.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The one banner size the game uses.
enum class AdSize { Banner };

enum class AppState { Background, Foreground };

using PaidHandler = std::function<void(const AdValue&)>;

// A banner view: it loads on request and shows itself once loaded, unless hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual void Destroy() = 0;

  std::function<void(const std::string& error)> OnBannerAdLoadFailed;
  PaidHandler OnAdPaid;
};

// A loaded interstitial.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual bool CanShowAd() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  PaidHandler OnAdPaid;
  std::function<void()> OnAdFullScreenContentClosed;
};

// A loaded rewarded video; the reward callback runs when it pays out.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual bool CanShowAd() = 0;
  virtual void Show(std::function<void()> onReward) = 0;
  virtual void Destroy() = 0;

  PaidHandler OnAdPaid;
  std::function<void()> OnAdFullScreenContentClosed;
};

// A loaded app-open ad.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  PaidHandler OnAdPaid;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void()> OnAdFullScreenContentFailed;
};

class SecondaryAdSdk {
 public:
  // A load's result: the ad, or none and the error's text.
  template <class Ad>
  using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::string& error)>;

  virtual ~SecondaryAdSdk() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Pauses the app while an ad covers it; only iOS heeds it.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unit, const AdRequest& request,
                                LoadCallback<InterstitialAd> done) = 0;
  virtual void LoadRewarded(const std::string& unit, const AdRequest& request, LoadCallback<RewardedAd> done) = 0;
  virtual void LoadAppOpen(const std::string& unit, const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;

  // The app-state notifier: the app went to the background or came back to the foreground.
  virtual int SubscribeAppState(std::function<void(AppState)> listener) = 0;
  virtual void UnsubscribeAppState(int id) = 0;

  static const char* Name(SecondaryFormat format);
};

}  // namespace sdk
