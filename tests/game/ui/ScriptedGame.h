#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

// The real game on the real content, headless, played only through a
// scenario: fresh presses, drags and taps, as a person would, never the
// autopilot. Frame k runs at clock k/60; every trace record is kept.
class ScriptedGame {
 public:
  using Json = nlohmann::ordered_json;

  struct Setup {
    std::string scene = "GamePlay";
    Json events = Json::array();
    std::vector<std::pair<std::string, int>> settings;  // stored before start
    std::string sim;                                     // a sim file's text, if any
  };

  explicit ScriptedGame(const Setup& setup) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::path("/tmp") / "sinkhole-scripted-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    app::Options options;
    options.command = app::Command::Run;
    options.scene = setup.scene;
    options.dataDir = (dir_ / "data").string();
    for (const auto& [key, value] : setup.settings) options.settings.push_back({key, false, value, ""});
    options.scriptFile = Write("script.json", Json{{"events", setup.events}}.dump());
    if (!setup.sim.empty()) options.simFile = Write("sim.json", setup.sim);
    app_ = std::make_unique<app::GameApp>(options, SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    if (!app_->Init(error)) throw std::runtime_error(error);
    app_->trace().observer = [this](const Json& record) { records.push_back(record); };
    if (!app_->StartFirstScene(error)) throw std::runtime_error(error);
  }
  ~ScriptedGame() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs every frame whose clock is at most `seconds`.
  void RunUntil(double seconds) {
    while (static_cast<double>(frame_) / 60.0 <= seconds + 1e-9) app_->Frame(static_cast<double>(frame_++) / 60.0);
  }
  double clock() const { return static_cast<double>(frame_ - 1) / 60.0; }
  engine::World& world() { return app_->world(); }
  int Stored(const std::string& key, int unset = 0) { return app_->settings().GetInt(key, unset); }

  // Whether the object at this path is active in the scene now.
  bool Shows(const std::string& path) {
    engine::GameObject* o = world().FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::vector<Json> Records(const std::string& type) const {
    std::vector<Json> out;
    for (const auto& r : records)
      if (r["type"] == type) out.push_back(r);
    return out;
  }
  // The clock of the first `ui` record of `object` turning `active` after `since`, or -1.
  double UiChange(const std::string& object, bool active, double since = -1.0) const {
    for (const auto& r : records)
      if (r["type"] == "ui" && r["object"] == object && r["active"] == active && r["t"].get<double>() > since)
        return r["t"].get<double>();
    return -1.0;
  }

  // Normalised scenario coordinates (x right, y down) of a point on the ground as the main camera sees it now.
  glm::vec2 ScreenOf(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw std::runtime_error("no main camera");
    const glm::vec3 p = camera->WorldToViewportPoint(world);
    return {p.x, 1.f - p.y};
  }

  std::vector<Json> records;

 private:
  std::string Write(const std::string& name, const std::string& text) {
    const auto file = dir_ / name;
    std::ofstream(file) << text;
    return file.string();
  }

  std::filesystem::path dir_;
  std::unique_ptr<app::GameApp> app_;
  uint64_t frame_ = 0;
};
