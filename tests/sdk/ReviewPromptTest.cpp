/*
 * Drives the simulated review flow through its dialog in a UI fixture: request, launch, then taps
 * on the prompt's buttons. The trace's observer collects the names of the SDK calls, while a probe
 * component counts the presses that gameplay sees. The launch must complete only after the prompt
 * is closed, by rating or by declining, and a refused request must stop before any launch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Trace.h"
#include "engine/ui/UiFixture.h"
#include "sdk/ReviewDialog.h"
#include "sdk/SimulatedReviewSdk.h"

namespace {

// What gameplay sees of the pointer.
class PressProbe : public engine::Component {
  SINKHOLE_COMPONENT(PressProbe)
 public:
  int downs = 0;
  // A press the prompt swallows adds nothing here, so the count stays at zero while the prompt
  // takes the input.
  void Update() override { downs += world().services().input->GetMouseButtonDown(0); }
  static void Describe(engine::ComponentTypeBuilder<PressProbe>&) {}
};

// The review stand-in with its rating prompt in a window, as `play` has it.
class ReviewPromptTest : public UiFixture {
 protected:
  explicit ReviewPromptTest(sdk::ReviewSim sim = {})
      : probe(world.CreateObject("Gameplay").AddComponent<PressProbe>()), review(world.services(), sim), dialog(world) {
    trace.observer = [this](const nlohmann::ordered_json& r) {
      if (r["type"] == "sdk") calls.push_back(r["call"].get<std::string>());
    };
    // The review member was built from these services before this line ran, so the trace is in
    // place only for calls made from here on.
    world.services().trace = &trace;
    review.SetScreen(&dialog);
  }
  // The dialog is declared after review and so is destroyed before it; detaching it first leaves
  // review no pointer to a dead screen.
  ~ReviewPromptTest() override { review.SetScreen(nullptr); }

  // Asks for the flow and, when granted, launches it; `launched` turns true when the launch completes.
  void RequestAndLaunch() {
    manager = review.CreateManager();
    manager->RequestReviewFlow([this](std::optional<sdk::ReviewSdk::ReviewInfo> info, sdk::ReviewSdk::ErrorCode) {
      if (info) manager->LaunchReviewFlow(*info, [this] { launched = true; });
    });
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Tap(const std::string& button) {
    const auto centres = ui.FindButtonCentres(button);
    // A failed ASSERT leaves only this helper: the calling test carries on without the click.
    ASSERT_EQ(centres.size(), 1u) << button;
    Click(centres[0]);
  }

  PressProbe& probe;
  engine::Trace trace;
  std::vector<std::string> calls;
  sdk::SimulatedReviewSdk review;
  sdk::ReviewDialog dialog;
  std::unique_ptr<sdk::ReviewSdk::ReviewManager> manager;
  bool launched = false;
};

TEST_F(ReviewPromptTest, ThePromptWaitsForARatingAndNoPressOnItReachesTheGame) {
  RequestAndLaunch();
  ASSERT_TRUE(review.promptShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"review_request", "review_launch"}));
  Click({20.f, 20.f});  // on the dimmed backdrop, far from the card
  Tap("Submit");        // greyed until a star is picked
  EXPECT_TRUE(review.promptShowing());
  EXPECT_FALSE(launched);
  Tap("Star_4");
  EXPECT_EQ(dialog.stars(), 4);
  Tap("Submit");
  EXPECT_FALSE(review.promptShowing());
  Frame();
  EXPECT_TRUE(launched) << "the launch completes once the person has closed the prompt";
  EXPECT_EQ(probe.downs, 0) << "every press landed on the prompt";
}

TEST_F(ReviewPromptTest, NotNowEndsTheLaunchToo) {
  RequestAndLaunch();
  Tap("NotNow");
  Frame();
  EXPECT_FALSE(review.promptShowing());
  EXPECT_TRUE(launched);
}

class RefusedReviewTest : public ReviewPromptTest {
 protected:
  RefusedReviewTest() : ReviewPromptTest(sdk::ReviewSim{.requestSucceeds = false}) {}
};

TEST_F(RefusedReviewTest, ARefusedRequestShowsNothing) {
  RequestAndLaunch();
  EXPECT_FALSE(review.promptShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"review_request"}));
}

}  // namespace
