#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/startup/Consent.h"

namespace {

namespace fs = std::filesystem;

// The real start-up scenes, headless.
class StartupTest : public ::testing::Test {
 protected:
  void Start(std::vector<app::PresetSetting> settings = {}) {
    dir_ = fs::temp_directory_path() /
           ("sinkhole-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    app::Options o;
    o.command = app::Command::Run;
    o.dataDir = dir_.string();
    o.settings = std::move(settings);
    app_ = std::make_unique<app::GameApp>(o, SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    app_->trace().observer = [this](const nlohmann::ordered_json& r) {
      if (r["type"] == "scene") scenes.push_back({r["name"].get<std::string>(), r["t"].get<double>()});
      if (r["type"] == "url") urls.push_back(r["url"]);
    };
    ASSERT_TRUE(app_->StartFirstScene(error)) << error;
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(dir_);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) app_->Frame(frame_++ / 60.0);
  }
  game::Consent* Consent() { return app_->world().FindFirstActive<game::Consent>(); }

  fs::path dir_;
  std::unique_ptr<app::GameApp> app_;
  std::vector<std::pair<std::string, double>> scenes;
  std::vector<std::string> urls;
  int frame_ = 0;
};

TEST_F(StartupTest, FirstLaunchWaitsForPlayThenTheSplashLoadsTheGameAfterThreeSeconds) {
  Start();
  Seconds(2);
  ASSERT_EQ(scenes.size(), 1u);
  ASSERT_NE(Consent(), nullptr);
  Consent()->OnClickPP();
  Seconds(0.1);
  EXPECT_EQ(scenes.size(), 1u) << "the policy link leaves the screen in place";
  ASSERT_EQ(urls.size(), 1u);
  Consent()->OnClickPlay();
  Seconds(0.1);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].first, "Splash");
  EXPECT_EQ(app_->settings().GetInt("HasConsented"), 1);
  Seconds(3.2);
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2].first, "GamePlay");
  EXPECT_NEAR(scenes[2].second - scenes[1].second, 3.0, 0.05);
}

TEST_F(StartupTest, AnAcceptedConsentHandsOverAtOnceAndOnlyOneCounts) {
  struct Case {
    int stored;
    bool skips;
  } cases[] = {{1, true}, {2, false}, {0, false}};
  for (const Case& c : cases) {
    scenes.clear();
    frame_ = 0;
    Start({{"HasConsented", false, c.stored, ""}});
    Seconds(0.05);
    EXPECT_EQ(scenes.size() == 2 && scenes[1].first == "Splash", c.skips) << c.stored;
    app_.reset();
  }
}

}  // namespace
