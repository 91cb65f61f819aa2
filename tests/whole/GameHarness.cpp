/*
 * Builds one game from a Setup and steps it on a simulated clock. The constructor turns the Setup
 * into options and files in a fresh directory, initialises the app, then starts the first scene.
 * Frames and RunUntil advance the same counter, so they can be mixed in a test. What the app
 * traces collects in `records`, which the query methods search from the oldest on.
 */
#include "GameHarness.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/settings/SettingsStore.h"

namespace fs = std::filesystem;

GameHarness::GameHarness(const Setup& setup) {
  std::string pattern = (fs::path("/tmp") / "sinkhole-game-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  dataDir_ = dir_ / "data";
  app::Options options;
  options.command = app::Command::Run;
  options.scene = setup.scene;
  options.dataDir = dataDir_.string();
  options.seed = setup.seed;
  options.overrides = setup.overrides;
  options.windowWidth = setup.width;
  options.windowHeight = setup.height;
  options.autopilot = setup.autopilot;
  for (const auto& [key, value] : setup.settings) options.settings.push_back({key, false, value, ""});
  for (const auto& [key, value] : setup.textSettings) options.settings.push_back({key, true, 0, value});
  if (!setup.events.empty()) options.scriptFile = Write("script.json", Json{{"events", setup.events}}.dump());
  if (!setup.sim.empty()) options.simFile = Write("sim.json", setup.sim);
  if (!setup.files.empty()) fs::create_directories(dataDir_);
  for (const auto& [name, text] : setup.files) std::ofstream(dataDir_ / name) << text;
  app_ = std::make_unique<app::GameApp>(options, SINKHOLE_TEST_CONTENT_DIR);
  std::string error;
  if (!app_->Init(error)) throw std::runtime_error(error);
  // Attached before the scene starts, so records made while it loads are kept too.
  app_->trace().observer = [this](const Json& record) { records.push_back(record); };
  if (!app_->StartFirstScene(error)) throw std::runtime_error(error);
}

GameHarness::~GameHarness() {
  // The app goes first, while `records` and the directory it works in still exist.
  app_.reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void GameHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) app_->Frame(static_cast<double>(frame_++) / 60.0);
}

// The 1e-9 absorbs rounding in the division. On a new harness, RunUntil(0.5) runs frames 0 to 30,
// 31 in all; a time already passed runs none.
void GameHarness::RunUntil(double seconds) {
  while (static_cast<double>(frame_) / 60.0 <= seconds + 1e-9) app_->Frame(static_cast<double>(frame_++) / 60.0);
}

int GameHarness::Stored(const std::string& key, int unset) {
  return app_->settings().GetInt(key, unset);
}

bool GameHarness::Shows(const std::string& path) {
  engine::GameObject* o = world().FindByPath(path);
  return o && o->activeInHierarchy();
}

std::vector<GameHarness::Json> GameHarness::Records(const std::string& type) const {
  std::vector<Json> out;
  for (const auto& r : records)
    if (r["type"] == type) out.push_back(r);
  return out;
}

// The type is tested first because [] on a const record requires the key to exist. `since` is
// exclusive, so passing an earlier result finds the next change.
double GameHarness::UiChange(const std::string& object, bool active, double since) const {
  for (const auto& r : records)
    if (r["type"] == "ui" && r["object"] == object && r["active"] == active && r["t"].get<double>() > since)
      return r["t"].get<double>();
  return -1.0;
}

glm::vec2 GameHarness::ScreenOf(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw std::runtime_error("no main camera");
  const glm::vec3 p = camera->WorldToViewportPoint(world);
  // Viewport y runs up, so 0.25 becomes 0.75.
  return {p.x, 1.f - p.y};
}

std::string GameHarness::Write(const std::string& name, const std::string& text) {
  const auto file = dir_ / name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is returned.
  std::ofstream(file) << text;
  return file.string();
}
