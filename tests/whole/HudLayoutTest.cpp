#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiLayout.h"
#include "game/camera/CameraResize.h"
#include "game/effects/GameResource.h"
#include "game/effects/HoleMood.h"
#include "game/flow/GameManager.h"
#include "game/hole/Scalar.h"
#include "game/ui/HintHand.h"
#include "game/ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// The gameplay scene on a screen of this size, its first two frames run.
class GamePlayOnScreen : public GameHarness {
 public:
  GamePlayOnScreen(int width, int height) : GameHarness(OnScreen(width, height)) { Frames(2); }

 private:
  static Setup OnScreen(int width, int height) {
    Setup setup;
    setup.width = width;
    setup.height = height;
    return setup;
  }
};

bool Under(const engine::GameObject& object, const std::string& path) {
  const std::string p = object.Path();
  return p == path || p.rfind(path + "/", 0) == 0;
}

TEST(HudLayoutTest, CameraFitsAndHudKeepsToTheTopOnEveryScreenShape) {
  const struct {
    int width, height;
  } kScreens[] = {{540, 960}, {1080, 2400}, {1080, 2340}, {1170, 1800}, {1536, 2048}, {1920, 1080}, {400, 1000}};
  for (const auto& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    GamePlayOnScreen run(s.width, s.height);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, game::CameraResize::FittedSize(6.5f, float(s.width) / s.height), 1e-4f);

    const float h = static_cast<float>(s.height);
    int topElements = 0, bottomElements = 0;
    for (const engine::UiNode& node : engine::UiLayout::Collect(run.world(), {s.width, s.height})) {
      const engine::UiRect r = node.ScreenRect();
      const bool takesPointer = node.button || (node.image && node.image->raycastTarget);
      // The tap-to-play screen lies in the HUD and takes the whole screen, but only until play starts.
      if (Under(*node.object, "Canvas/inGameScreen") && !Under(*node.object, "Canvas/inGameScreen/TapScreen")) {
        EXPECT_FALSE(takesPointer && r.max.y > 0.15f * h && r.min.y < 0.85f * h) << node.object->Path();
        EXPECT_GE(r.min.x, 0.f) << node.object->Path();
        EXPECT_LE(r.max.x, static_cast<float>(s.width)) << node.object->Path();
      }
      if (Under(*node.object, "Canvas/inGameScreen/TopBand")) {
        ++topElements;
        EXPECT_GE(r.min.y, 0.85f * h) << node.object->Path();  // within the top 15 %
        EXPECT_LE(r.max.y, h) << node.object->Path();
      }
      if (Under(*node.object, "Canvas/inGameScreen/upgradeBtn")) {
        ++bottomElements;
        EXPECT_LE(r.max.y, 0.15f * h) << node.object->Path();  // within the bottom 15 %
      }
    }
    EXPECT_GT(topElements, 10);  // label, level bar, progress bar, toggles, skins button
    EXPECT_GT(bottomElements, 3);

    // The counter found the bar's fill by its scene path.
    const game::Scalar* scalar = run.world().FindFirstActive<game::Scalar>();
    ASSERT_NE(scalar, nullptr);
    ASSERT_NE(scalar->fillImage.get(), nullptr);
    EXPECT_EQ(scalar->fillImage->gameObject().Path(), "Canvas/inGameScreen/TopBand/ProgressBar/Fill");
  }
}

// Every text of every screen, shown all at once on the smallest supported phone screen: set at
// its size it fits its rectangle (so it is never shrunk) and is at least 16 pixels tall.
TEST(HudLayoutTest, EveryTextIsReadableAt540x960) {
  GamePlayOnScreen run(540, 960);
  std::vector<engine::Transform*> open;
  for (engine::GameObject* root : run.world().RootObjects())
    if (root->name == "Canvas") open.push_back(&root->transform());
  ASSERT_EQ(open.size(), 1u);
  // Every screen and every hidden part of one (locked forms, panels), and the parts that rest
  // shrunk to nothing until an animator grows them in (the out-of-coins notice).
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    t->gameObject().SetActive(true);
    if (t->localScale().x == 0.f && t->localScale().y == 0.f) t->SetLocalScale(glm::vec3(1.f));
    for (engine::Transform* child : t->children()) open.push_back(child);
  }
  engine::TextRasterizer fonts;
  ASSERT_TRUE(fonts.available());
  int texts = 0;
  for (const engine::UiNode& node : engine::UiLayout::Collect(run.world(), {540.f, 960.f})) {
    if (!node.text || node.text->text.empty()) continue;
    ++texts;
    const float unit = node.canvasScale * 0.5f * (std::abs(node.scale.x) + std::abs(node.scale.y));
    const int pixels = static_cast<int>(std::lround(node.text->fontSize * unit));
    EXPECT_GE(pixels, 16) << node.object->Path();
    const engine::FontFace face = node.text->look.display ? engine::FontFace::Display
                                  : node.text->bold       ? engine::FontFace::Bold
                                                          : engine::FontFace::Regular;
    EXPECT_LE(fonts.Measure(node.text->text, pixels, face).x, node.ScreenRect().size().x + 1.f)
        << node.object->Path() << " \"" << node.text->text << "\" would be shrunk to fit";
  }
  EXPECT_GT(texts, 40);
}

// The first level's hint waits for the tap-to-play screen, then shows one line and a hand acting
// out the drag, under the HUD and well clear of the hole.
TEST(HudLayoutTest, TheHintWaitsForTheTapThenShowsClearOfTheHole) {
  GamePlayOnScreen run(540, 960);
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* hint = nullptr;
  for (engine::GameObject* root : run.world().RootObjects())
    if (root->name == "Canvas")
      if (engine::Transform* t = root->transform().Find("OnBoarding/OnBoarding_0")) hint = &t->gameObject();
  ASSERT_NE(hint, nullptr);
  engine::GameObject& content = hint->transform().Find("Content")->gameObject();
  engine::RectTransform& hand =
      *hint->transform().Find("Content/Hand")->gameObject().GetComponent<engine::RectTransform>();
  EXPECT_TRUE(hint->activeInHierarchy()) << "a fresh install sees the first hint";
  EXPECT_FALSE(content.activeInHierarchy()) << "not while TAP TO PLAY is up";

  ui->TapToPlay();
  run.Frames(2);
  EXPECT_TRUE(content.activeInHierarchy());
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 110; ++i) {  // one whole gesture
    run.Frames(1);
    least = std::min(least, hand.anchoredPosition.x);
    most = std::max(most, hand.anchoredPosition.x);
  }
  EXPECT_GT(most - least, 300.f) << "the hand drags across";

  const engine::Camera* camera = engine::Camera::main();
  const auto* mood = run.world().FindFirstActive<game::HoleMood>();
  ASSERT_TRUE(camera && mood && mood->player);
  const glm::vec2 hole =
      glm::vec2(camera->WorldToViewportPoint(mood->player->transform().position())) * glm::vec2(540.f, 960.f);
  for (const engine::UiNode& node : engine::UiLayout::Collect(run.world(), {540.f, 960.f})) {
    if (!Under(*node.object, hint->Path())) continue;
    const engine::UiRect r = node.ScreenRect();
    EXPECT_GT(r.min.y, 0.6f * 960.f) << node.object->Path() << ": in the upper part of the screen";
    EXPECT_GT(r.min.y - hole.y, 200.f) << node.object->Path() << ": well above the hole";
  }
}

TEST(HudLayoutTest, TheHintHandPressesDragsLiftsAndFades) {
  const struct {
    float phase, along, scale, alpha;
  } kPoses[] = {{0.f, -1.f, 1.f, 0.f},  {0.15f, -1.f, 0.85f, 1.f}, {0.425f, 0.f, 0.85f, 1.f}, {0.7f, 1.f, 0.85f, 1.f},
                {0.82f, 1.f, 1.f, 1.f}, {0.94f, 1.f, 1.f, 0.f},    {1.15f, -1.f, 0.85f, 1.f}};  // and again
  for (const auto& p : kPoses) {
    SCOPED_TRACE(p.phase);
    const game::HintHand::Pose pose = game::HintHand::PoseAt(p.phase);
    EXPECT_NEAR(pose.along, p.along, 1e-3f);
    EXPECT_NEAR(pose.scale, p.scale, 1e-3f);
    EXPECT_NEAR(pose.alpha, p.alpha, 1e-3f);
  }
}

// Nothing adds to the cube counter but a cube the level places, so only such a level shows it.
TEST(HudLayoutTest, TheCubeCounterShowsOnlyInALevelThatPlacesCubes) {
  GamePlayOnScreen run(540, 960);
  const std::string counter = "Canvas/inGameScreen/TopBand/Cubes";
  EXPECT_FALSE(run.Shows(counter));
  EXPECT_TRUE(run.Shows("Canvas/inGameScreen/TopBand/Coins"));
  game::GameManager* gm = game::GameManager::Registered();
  game::UIManager* ui = game::UIManager::Registered();
  ASSERT_TRUE(gm && gm->levelObj && ui);
  engine::GameObject& pickup = run.world().CreateObject("Pickup", &gm->levelObj->transform());
  auto& resource = pickup.AddComponent<game::GameResource>();
  ui->ShowResourceCounters(gm->levelObj.get());
  EXPECT_FALSE(run.Shows(counter)) << "a coin pickup flies to the wallet";
  resource.resourseType = game::ResourceManager::ResourseType::Cube;
  ui->ShowResourceCounters(gm->levelObj.get());
  EXPECT_TRUE(run.Shows(counter));
}

}  // namespace
