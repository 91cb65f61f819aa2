/*
 * Covers the level bar, input blocking and tap-to-play zoom of UIManager, and the seen-once panels
 * of OnBoaringManager. The tests build small object trees by hand, wire them into the components'
 * public fields, call the methods directly and read back labels, scales and active flags. Stored
 * settings link the calls: the level bar reads the level from them, and closing an onboarding
 * panel writes the mark that later keeps it hidden.
 */
#include <gtest/gtest.h>

#include "../hole/HoleFixture.h"
#include "engine/render/Camera.h"
#include "game/ui/OnBoaringManager.h"
#include "game/ui/UIManager.h"

namespace {

class UIManagerTest : public HoleFixture {
 protected:
  // Each call makes a new manager, so lists filled for one case do not carry over to the next.
  game::UIManager& Ui() {
    engine::GameObject& o = world.CreateObject("UIManager");
    return o.AddComponent<game::UIManager>();
  }
  // Five bar steps: each background has two markers (the fifth uses its second).
  void BuildBar(game::UIManager& ui) {
    // Markers start at scale 0, which counts as unlit; SetLevelBar is expected to bring exactly
    // one of the ten to scale 1.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& bg = world.CreateObject("Step" + std::to_string(i));
      for (int m = 0; m < 2; ++m) {
        engine::GameObject& marker = world.CreateObject("Marker", &bg.transform());
        marker.transform().SetLocalScale(glm::vec3(0.f));
      }
      engine::GameObject& label = world.CreateObject("Label" + std::to_string(i));
      ui.levelTextBGs.push_back(&bg.transform());
      ui.levelTexts.push_back(&label.AddComponent<engine::Text>());
    }
  }
};

TEST_F(UIManagerTest, LevelBarShowsTheBlockOfFiveAndMarksTheCurrentStep) {
  // The first label is stored / 5 * 5 + 1 and the step is stored % 5: 12 gives 11 and step 2. Step
  // 4 lights its second marker. For -3, C++ division truncates to 0 and the remainder is -3, which
  // ends up on the last step.
  struct Case {
    int stored;
    int firstNumber;
    int step;
    int marker;
  } cases[] = {{0, 1, 0, 0},
               {4, 1, 4, 1},
               {5, 6, 0, 0},
               {12, 11, 2, 0},
               {-3, 1, 4, 1}};  // a negative stored level shows the first block; its remainder is not positive
  for (const Case& c : cases) {
    game::UIManager& ui = Ui();
    BuildBar(ui);
    settings->SetInt("Level", c.stored);
    ui.SetLevelBar();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui.levelTexts[i]->text, std::to_string(c.firstNumber + i)) << c.stored;
    for (int i = 0; i < 5; ++i)
      for (int m = 0; m < 2; ++m) {
        const bool lit = i == c.step && m == c.marker;
        EXPECT_EQ(ui.levelTextBGs[i]->GetChild(m)->localScale().x, lit ? 1.f : 0.f) << c.stored << " " << i << m;
      }
  }
}

// DetectInput returns true when input may go through. What counts is activity in the hierarchy, so
// a panel stops blocking when either it or its parent is switched off.
TEST_F(UIManagerTest, InputIsBlockedOnlyByPanelsActiveInTheScene) {
  game::UIManager& ui = Ui();
  EXPECT_TRUE(ui.DetectInput());  // an empty list blocks nothing
  engine::GameObject& parent = world.CreateObject("Screens");
  engine::GameObject& panel = world.CreateObject("TapScreen", &parent.transform());
  ui.panelToBlockInput.push_back(&panel);
  EXPECT_FALSE(ui.DetectInput());
  parent.SetActive(false);
  EXPECT_TRUE(ui.DetectInput()) << "a listed panel under an inactive parent does not block";
  parent.SetActive(true);
  panel.SetActive(false);
  EXPECT_TRUE(ui.DetectInput());
}

TEST_F(UIManagerTest, TapToPlayZoomsTheCameraInOnce) {
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 11.5f;
  game::UIManager& ui = Ui();
  engine::GameObject& tap = world.CreateObject("TapScreen");
  ui.TapScreen = &tap;
  RunFrames(2);
  ui.TapToPlay();
  EXPECT_FALSE(tap.activeSelf());
  RunFrames(70);
  EXPECT_NEAR(camera.orthographicSize, 10.f, 1e-4f);
  // The second tap still has to hide the screen, while the camera must stay at 10 rather than zoom
  // further.
  tap.SetActive(true);
  ui.TapToPlay();
  RunFrames(70);
  EXPECT_NEAR(camera.orthographicSize, 10.f, 1e-4f) << "no second zoom";
  EXPECT_FALSE(tap.activeSelf());
}

// The seen mark is stored under "OnBoarding" plus the panel's id, and it outlives the manager's
// own state. Resetting curOnBoardingId while keeping the settings imitates a later run.
TEST_F(UIManagerTest, AnOnboardingPanelShowsUntilClosedOnceEvenAcrossRuns) {
  engine::GameObject& o = world.CreateObject("OnBoarding");
  auto& onboarding = o.AddComponent<game::OnBoaringManager>();
  engine::GameObject& p0 = world.CreateObject("OnBoarding_0");
  engine::GameObject& p1 = world.CreateObject("OnBoarding_1");
  p0.SetActive(false);
  p1.SetActive(false);
  onboarding.onBoardingPanels = {&p0, &p1};
  onboarding.ShowOnBoarding(1);
  EXPECT_TRUE(p1.activeSelf());
  onboarding.CloseOnBoaring();
  EXPECT_FALSE(p1.activeSelf());
  EXPECT_EQ(settings->GetInt("OnBoarding1"), 1);
  onboarding.curOnBoardingId = 0;  // a new scene's manager
  onboarding.ShowOnBoarding(1);
  EXPECT_FALSE(p1.activeSelf()) << "seen once, never again";
  // The refused call left curOnBoardingId at 0, so closing writes OnBoarding0 although panel 0 was
  // never shown.
  onboarding.CloseOnBoaring();
  EXPECT_EQ(settings->GetInt("OnBoarding0"), 1) << "an already-seen level's press marks id 0";
  // The list holds two panels, so index 7 is out of range and must be ignored rather than looked
  // up.
  onboarding.ShowOnBoarding(7);  // no such panel: nothing shown
  EXPECT_FALSE(p0.activeSelf());
}

}  // namespace
