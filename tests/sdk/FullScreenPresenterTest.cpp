#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "sdk/AdScreen.h"
#include "sdk/OverlayWidgets.h"

namespace {

// An ad screen that remembers what it was told.
class RecordingScreen : public sdk::AdScreen {
 public:
  void ShowFullScreen(const std::string& kind, bool, double) override { shown = kind; }
  void SetSecondsLeft(double seconds) override { secondsLeft = seconds; }
  void HideFullScreen() override { shown.clear(); }
  void ShowView(sdk::AdFormat, sdk::AdAnchor) override {}
  void HideView(sdk::AdFormat) override {}

  std::string shown;
  double secondsLeft = -1.0;
};

// A person at the window presses close at a given second of a 5 s ad: a rewarded video may be
// left at any time and then is not watched, the others only once their time is up; a rewarded
// video also ends by itself with its countdown.
TEST(FullScreenPresenter, TheViewersCloseEndsTheAdAsItsKindAllows) {
  const struct {
    bool rewarded;
    double pressAt;
    std::optional<std::pair<double, bool>> ended;  // when, and whether watched
  } kCases[] = {
      {false, 2.0, std::nullopt},   // an interstitial cannot be closed before its time
      {false, 5.5, {{5.5, true}}},  // and closes once it is up
      {true, 2.0, {{2.0, false}}},  // a rewarded video left early pays nothing
      {true, 99.0, {{5.0, true}}},  // and ends by itself at its end
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + " closed at " + std::to_string(c.pressAt));
    engine::Dispatcher dispatcher;
    RecordingScreen screen;
    std::optional<std::pair<double, bool>> ended;
    sdk::overlay::FullScreenPresenter* presenterOf = nullptr;
    sdk::overlay::FullScreenPresenter presenter(dispatcher, /*interactive=*/true, [&](uint64_t id, bool watched) {
      if (presenterOf->Close(id)) ended = {dispatcher.now(), watched};
    });
    presenterOf = &presenter;
    presenter.SetScreen(&screen);
    dispatcher.Deliver(0.0);
    presenter.Show(c.rewarded ? "Rewarded video" : "Interstitial", c.rewarded, 5.0, /*viewerCompletes=*/false);
    EXPECT_EQ(screen.shown, c.rewarded ? "Rewarded video" : "Interstitial");
    bool pressed = false;
    for (int frame = 1; frame <= 600; ++frame) {
      const double now = frame / 60.0;
      dispatcher.Deliver(now);
      if (now == 2.5 && !ended) {
        EXPECT_NEAR(screen.secondsLeft, 2.5, 1e-9) << "the countdown runs";
      }
      if (!pressed && now + 1e-9 >= c.pressAt) {
        pressed = true;
        screen.onClose();
      }
    }
    ASSERT_EQ(ended.has_value(), c.ended.has_value());
    if (!ended) {
      EXPECT_EQ(screen.shown, "Interstitial") << "still showing";
      continue;
    }
    EXPECT_NEAR(ended->first, c.ended->first, 0.02);
    EXPECT_EQ(ended->second, c.ended->second);
    EXPECT_TRUE(screen.shown.empty()) << "hidden";
    EXPECT_FALSE(presenter.End(true)) << "nothing left to end";
  }
}

}  // namespace
