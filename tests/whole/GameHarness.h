#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"

// The whole game in a test: the real content, headless as `run` is, in a temporary
// data folder that goes with the harness. Setup names the first scene, the stored
// settings, overrides, seed, window size, a scenario's events and a sim file; frame
// k runs at clock k/60, stepped by frames or by seconds; every trace record is kept.
// Throws std::runtime_error when the game does not start.
class GameHarness {
 public:
  using Json = nlohmann::ordered_json;

  struct Setup {
    std::string scene = "GamePlay";
    std::vector<std::pair<std::string, int>> settings;  // stored before start
    std::vector<std::pair<std::string, std::string>> textSettings;
    std::vector<engine::FieldOverride> overrides;
    unsigned long long seed = 0;
    int width = 540, height = 960;
    Json events = Json::array();                             // a scenario's events, if any
    std::string sim;                                         // a sim file's text, if any
    std::vector<std::pair<std::string, std::string>> files;  // written into the data folder before start
    bool autopilot = false;
  };

  GameHarness() : GameHarness(Setup{}) {}
  explicit GameHarness(const Setup& setup);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Runs `n` more frames.
  void Frames(int n);
  // Runs every frame whose clock is at most `seconds`.
  void RunUntil(double seconds);
  // Runs `seconds` more of game clock (whole frames).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // The clock of the last frame run (-1/60 before the first).
  double clock() const { return static_cast<double>(frame_ - 1) / 60.0; }
  uint64_t framesRun() const { return frame_; }

  app::GameApp& app() { return *app_; }
  engine::World& world() { return app_->world(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  int Stored(const std::string& key, int unset = 0);

  // Whether the object at this scene path exists and is active in the scene now.
  bool Shows(const std::string& path);
  std::vector<Json> Records(const std::string& type) const;
  // The clock of the first `ui` record of `object` turning `active` after `since`, or -1.
  double UiChange(const std::string& object, bool active, double since = -1.0) const;
  // Normalised scenario coordinates (x right, y down) of a world point as the main camera sees it now.
  glm::vec2 ScreenOf(const glm::vec3& world);

  std::vector<Json> records;

 private:
  std::string Write(const std::string& name, const std::string& text);

  std::filesystem::path dir_, dataDir_;
  std::unique_ptr<app::GameApp> app_;
  uint64_t frame_ = 0;
};
