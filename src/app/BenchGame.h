#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"

namespace app {

// The gameplay scene on one level, headless, for measuring: its own temporary data
// folder, and the level's target out of reach, so it is never won and reloaded mid-measurement.
class BenchGame {
 public:
  BenchGame(const std::string& contentDir, int level, bool autopilot);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Empty when the scene started and the level loaded.
  const std::string& error() const { return error_; }
  // The next frame, at frame k / 60 s.
  void Frame();
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Presses and lets go at the centre of the screen, as a player taps the tap-to-play screen.
  void Tap();

  GameApp& app() { return *app_; }
  engine::World& world() { return app_->world(); }
  engine::PhysicsScene& physics() { return *engine::PhysicsScene::Of(world()); }
  uint64_t frame() const { return frame_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<GameApp> app_;
  std::string error_;
  uint64_t frame_ = 0;
};

}  // namespace app
