/*
 * Runs one level for a measurement, in a data folder that is deleted along with the game. The
 * constructor uses up frame 0 to load the level and reports trouble through error(), which callers
 * check before running frames.
 */
#include "app/BenchGame.h"

#include <unistd.h>

#include "game/flow/GameManager.h"

namespace app {

namespace fs = std::filesystem;

BenchGame::BenchGame(const std::string& contentDir, int level, bool autopilot) {
  static int made = 0;  // several at once in one process each get their own folder
  dataDir_ =
      fs::temp_directory_path() / ("sinkhole-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  std::error_code ec;
  fs::remove_all(dataDir_, ec);
  Options o;
  o.command = Command::Run;
  o.scene = "GamePlay";
  o.autopilot = autopilot;
  o.dataDir = dataDir_.string();
  o.settings.push_back({"Level", false, level - 1, ""});
  o.overrides.push_back({"Level_" + std::to_string(level) + "/Scalar", "Scalar", "pointsForWin", 1000000});
  app_ = std::make_unique<GameApp>(o, contentDir);
  if (!app_->Init(error_) || !app_->StartFirstScene(error_)) {
    // An empty error() means success, so a failure without a message must be given one.
    if (error_.empty()) error_ = "the gameplay scene did not start";
    return;
  }
  Frame();  // the first frame loads the level
  const auto* manager = world().FindFirstActive<game::GameManager>();
  if (!manager || !manager->levelObj.get()) error_ = "level " + std::to_string(level) + " did not load";
}

BenchGame::~BenchGame() {
  // The app must be gone before the folder it was given is removed.
  app_.reset();
  std::error_code ec;
  fs::remove_all(dataDir_, ec);
}

void BenchGame::Frame() {
  app_->Frame(static_cast<double>(frame_++) / 60.0);
}

void BenchGame::Tap() {
  engine::Input& input = app_->input();
  input.Press({input.screenWidth() * 0.5f, input.screenHeight() * 0.5f});
  // A frame between press and release lets the game see the pointer down; without it both would
  // fall between two frames.
  Frame();
  input.Release();
  Frame();
}

}  // namespace app
