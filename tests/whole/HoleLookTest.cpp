#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/platform/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/hole/OnChangePosition.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStart = 0.5;  // the level is loaded and waits at its tap-to-play screen

// Where the opening shows on the screen: centre and the half-axes of its ellipse, in pixels (y up).
struct Opening {
  glm::vec2 centre{0.f}, radii{0.f};
  bool Contains(glm::vec2 p) const {
    const glm::vec2 d = (p - centre) / radii;
    return glm::dot(d, d) <= 1.f;
  }
};

class HoleLookTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path("/tmp") / "sinkhole-hole-look-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

// Everything the interface draws at the level start (tap-to-play, HUD, onboarding)
// stays off the opening, and the opening is a pit: darker the further in.
TEST_P(HoleLookTest, AtTheLevelStartTheOpeningDarkensTowardItsCentreAndNoInterfaceCoversIt) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", GetParam()}};
  GameHarness harness(setup);
  harness.RunUntil(kStart);
  app::GameApp& game = harness.app();
  std::string error;
  const auto* hole = game.world().FindFirstActive<game::OnChangePosition>();
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(hole && camera);
  const glm::vec3 p = hole->transform().position();
  const float radius = hole->transform().lossyScale().x * hole->initialScale;
  Opening opening;
  opening.centre = glm::vec2(camera->WorldToScreenPoint(p));
  opening.radii = glm::abs(glm::vec2(camera->WorldToScreenPoint(p + glm::vec3(radius, 0, 0)).x - opening.centre.x,
                                     camera->WorldToScreenPoint(p + glm::vec3(0, 0, radius)).y - opening.centre.y));
  ASSERT_GT(opening.radii.x, 10.f);
  ASSERT_GT(opening.radii.y, 5.f);

  const glm::vec2 screen(game.input().screenWidth(), game.input().screenHeight());
  for (const engine::UiNode& node : engine::UiLayout::Collect(game.world(), screen)) {
    const bool drawn = (node.image && node.image->color.a > 0.f) || (node.text && node.text->color.a > 0.f);
    if (!drawn) continue;
    const engine::UiRect r = node.ScreenRect();
    bool covers = false;
    for (float y = r.min.y; y <= r.max.y && !covers; y += 2.f)
      for (float x = r.min.x; x <= r.max.x && !covers; x += 2.f) covers = opening.Contains({x, y});
    EXPECT_FALSE(covers) << node.object->Path() << " is drawn over the opening";
  }

  const fs::path shot = dir / "start.png";
  const std::string command =
      "env SDL_AUDIODRIVER=dummy SINKHOLE_CONTENT_DIR='" SINKHOLE_TEST_CONTENT_DIR "' '" +
      std::string(SINKHOLE_BINARY) + "' run --scene GamePlay --set Level=" + std::to_string(GetParam()) +
      " --seconds 0.6 --data-dir '" + (dir / "drawn").string() + "' --screenshot '" + shot.string() + "@" +
      std::to_string(kStart) + "' >/dev/null 2>'" + (dir / "err.txt").string() + "' </dev/null";
  const int raw = std::system(command.c_str());
  std::ifstream err(dir / "err.txt");
  const std::string why((std::istreambuf_iterator<char>(err)), {});
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 1 && why.find("display") != std::string::npos) GTEST_SKIP() << why;
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << why;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(engine::ReadPng(shot.string(), width, height, rgba, error)) << error;
  ASSERT_EQ(glm::vec2(width, height), screen);
  // The mean brightness on a ring at `share` of the way from the centre to the rim.
  auto ring = [&](float share) {
    float sum = 0.f;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * i / n;
      const glm::vec2 at = opening.centre + opening.radii * share * glm::vec2(std::cos(a), std::sin(a));
      const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);  // rows run down in the file
      const uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      sum += (0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]) / 255.f;
    }
    return sum / n;
  };
  const float rim = ring(0.85f), middle = ring(0.5f), centre = ring(0.15f);
  EXPECT_GT(rim, middle + 0.02f) << "the wall under the rim is lighter than further in";
  EXPECT_GT(middle, centre) << rim << " " << middle << " " << centre;
  EXPECT_LT(centre, 0.12f) << "deep inside it is dark";
}

// Level 1 (the hole starts low on the board) and level 10 (a small arena, the hole nearer the middle).
INSTANTIATE_TEST_SUITE_P(Levels, HoleLookTest, ::testing::Values(0, 9));

}  // namespace
