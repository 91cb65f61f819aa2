#pragma once
#include <functional>
#include <string>

#include "sdk/MediationSdk.h"

namespace sdk {

// Where the stand-in ad SDK draws its ads in a window: a full-screen test ad
// with its close button or countdown, the banner strip and the medium
// rectangle. Headless runs have none; the SDK behaves the same without it.
class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // A full-screen ad titled `kind` ("Interstitial", ...): a rewarded video counts
  // down and may be closed early; any other may be closed once `closeAfter` seconds have passed.
  virtual void ShowFullScreen(const std::string& kind, bool rewarded, double closeAfter) = 0;
  // Seconds left of the ad's time (shown as a countdown, or as when the close button comes).
  virtual void SetSecondsLeft(double seconds) = 0;
  virtual void HideFullScreen() = 0;
  virtual void ShowView(AdFormat format, AdAnchor anchor) = 0;
  virtual void HideView(AdFormat format) = 0;

  // Set by the SDK: the viewer pressed close (`watched` when it was allowed to end).
  std::function<void()> onClose;
  // Set by the SDK: the viewer pressed on the medium rectangle.
  std::function<void()> onViewPressed;
};

}  // namespace sdk
