// Loading a level beside playing one, in one process. The level is the one
// with the most objects among content/Levels/Level_*.json, found at start:
//   - its load, phase by phase: the template parse (a fresh Resources, so the
//     JSON is read and parsed), instantiation into the gameplay scene's world,
//     the first physics step (it builds every body), and all three from cold;
//   - a frame of the real game on it, headless at 60 fps under the autopilot,
//     beside the raw physics of the same bodies (shapes, masses, placements
//     copied straight into a physics::PhysicsWorld) stepped at the same 50 Hz.
// The run ends with the ratios: simulation / raw physics and load / frame.
//
//   build/bench/levelbench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/PhysicsCopy.h"
#include "engine/EngineComponents.h"
#include "engine/physics/PhysicsScene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kFramesPerRun = 600;  // ten seconds of play from the level's start
constexpr int kLoadsPerRun = 20;

// Objects as the level creates them: a prefab instance counts the objects of its prefab.
int CountObjects(const json& objects) {
  int n = 0;
  if (!objects.is_array()) return n;
  for (const auto& o : objects) {
    if (o.contains("prefab")) {
      const fs::path file = fs::path(SINKHOLE_BUILD_CONTENT_DIR) / (o["prefab"].get<std::string>() + ".json");
      const json prefab = json::parse(std::ifstream(file), nullptr, false);
      n += prefab.is_object() ? CountObjects(prefab.value("objects", json::array())) : 0;
    } else {
      n += 1 + CountObjects(o.value("children", json::array()));
    }
  }
  return n;
}

struct BusiestLevel {
  int number = 0;
  int objects = 0;
  std::string path;  // resource path, "Levels/Level_7"
};

// Scanned, not assumed: whatever levels the content holds.
const BusiestLevel& Busiest() {
  static const BusiestLevel level = [] {
    BusiestLevel best;
    for (const auto& entry : fs::directory_iterator(fs::path(SINKHOLE_BUILD_CONTENT_DIR) / "Levels")) {
      const std::string stem = entry.path().stem().string();
      if (entry.path().extension() != ".json" || !stem.starts_with("Level_")) continue;
      const int number = std::atoi(stem.c_str() + 6);
      const json doc = json::parse(std::ifstream(entry.path()), nullptr, false);
      const int objects = doc.is_object() ? CountObjects(doc.value("objects", json::array())) : 0;
      if (number > 0 && objects > best.objects) best = {number, objects, "Levels/" + stem};
    }
    return best;
  }();
  return level;
}

// The gameplay scene with the busiest level loaded (the first frame loads it).
// It is never won, so it is not reloaded mid-measurement.
struct Game {
  Game() {
    const BusiestLevel& level = Busiest();
    app::Options o;
    o.command = app::Command::Run;
    o.scene = "GamePlay";
    o.autopilot = true;
    o.dataDir = DataDir().string();
    fs::remove_all(o.dataDir);
    o.settings.push_back({"Level", false, level.number - 1, ""});
    const std::string root = "Level_" + std::to_string(level.number);
    o.overrides.push_back({root + "/Scalar", "Scalar", "pointsForWin", 1000000});
    // Past the game's own templates the level is only reachable as a test level.
    if (level.number > game::GameManager::kTemplateCount) {
      o.overrides.push_back({"GameManager", "GameManager", "isTest", true});
      o.overrides.push_back({"GameManager", "GameManager", "testNumber", level.number});
    }
    app = std::make_unique<app::GameApp>(o, SINKHOLE_BUILD_CONTENT_DIR);
    if (!app->Init(error) || !app->StartFirstScene(error)) {
      if (error.empty()) error = "cannot start";
      return;
    }
    Step();
    manager = app->world().FindFirstActive<game::GameManager>();
    if (!manager || !manager->levelObj.get()) error = "the level did not load";
  }
  ~Game() {
    app.reset();
    fs::remove_all(DataDir());
  }
  static fs::path DataDir() {
    return fs::temp_directory_path() / ("sinkhole-levelbench-" + std::to_string(::getpid()));
  }
  void Step() { app->Frame(static_cast<double>(frame++) / 60.0); }
  engine::World& world() { return app->world(); }
  engine::PhysicsScene& physics() { return *engine::PhysicsScene::Of(world()); }
  // The level as the game manager loads it, without the rest of its level set-up.
  std::vector<engine::GameObject*> Instantiate(engine::Resources& resources) {
    return resources.Instantiate(world(), Busiest().path, manager->levelParent.get());
  }
  void Remove(const std::vector<engine::GameObject*>& roots) {
    for (engine::GameObject* root : roots) world().DestroyImmediate(*root);
  }
  // Leaves the scene without a level, ready for the load benchmarks' own instances.
  void RemoveLoadedLevel() {
    if (engine::GameObject* level = manager->levelObj.get()) world().DestroyImmediate(*level);
    physics().Step(world().time().fixedDeltaTime);  // lets go of the removed bodies outside the measurement
  }

  std::unique_ptr<app::GameApp> app;
  game::GameManager* manager = nullptr;
  std::string error;
  uint64_t frame = 0;
};

void BM_TemplateParse(benchmark::State& state) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  for (auto _ : state) {
    state.PauseTiming();
    auto resources = std::make_unique<engine::Resources>(SINKHOLE_BUILD_CONTENT_DIR, registry);
    state.ResumeTiming();
    benchmark::DoNotOptimize(&resources->LoadJson(Busiest().path));
    state.PauseTiming();
    resources.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = Busiest().objects;
}
BENCHMARK(BM_TemplateParse)->Iterations(kLoadsPerRun)->Unit(benchmark::kMillisecond);

// With the template and its assets already parsed: objects, components, fields, creation steps.
void BM_Instantiate(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  g.RemoveLoadedLevel();
  for (auto _ : state) {
    const auto roots = g.Instantiate(g.app->resources());
    state.PauseTiming();
    g.Remove(roots);
    g.physics().Sync();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate)->Iterations(kLoadsPerRun)->Unit(benchmark::kMillisecond);

// The first physics step after the level appeared: it builds every body and collider, then steps.
void BM_PhysicsSetUp(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  g.RemoveLoadedLevel();
  for (auto _ : state) {
    state.PauseTiming();
    const auto roots = g.Instantiate(g.app->resources());
    state.ResumeTiming();
    g.physics().Step(g.world().time().fixedDeltaTime);
    state.PauseTiming();
    g.Remove(roots);
    g.physics().Sync();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhysicsSetUp)->Iterations(kLoadsPerRun)->Unit(benchmark::kMillisecond);

// All three from cold: a fresh Resources stands in for the world's, so the template and every asset are parsed.
void BM_LevelLoadTotal(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  g.RemoveLoadedLevel();
  engine::Resources* warm = g.world().resources;
  for (auto _ : state) {
    state.PauseTiming();
    auto cold = std::make_unique<engine::Resources>(SINKHOLE_BUILD_CONTENT_DIR, g.app->resources().registry());
    g.world().resources = cold.get();
    state.ResumeTiming();
    const auto roots = g.Instantiate(*cold);
    g.physics().Step(g.world().time().fixedDeltaTime);
    state.PauseTiming();
    g.Remove(roots);
    g.physics().Sync();
    g.world().resources = warm;
    cold.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoadTotal)->Iterations(kLoadsPerRun)->Unit(benchmark::kMillisecond);

void BM_SimulationFrame(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  for (auto _ : state) g.Step();
  state.counters["objects"] = Busiest().objects;
}
BENCHMARK(BM_SimulationFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// The game's physics bodies as they stand, copied into a physics world of their own
// (props stand on the plain ground, not on the cut one, as in the game away from the hole).
struct RawPhysics {
  app::PhysicsCopy copy;
  double accumulator = 0.0;
  float step = 0.02f;

  explicit RawPhysics(Game& g) : copy(g.world(), /*plainGround=*/false), step(g.world().time().fixedDeltaTime) {}

  // One 60 fps frame's worth of fixed steps, counted as the world counts them.
  void Frame() {
    accumulator += 1.0 / 60.0;
    while (accumulator + 1e-9 >= step) {
      accumulator -= step;
      copy.world.Step(step);
    }
  }
};

// Free to settle and sleep, as the game's bodies are away from the hole.
void BM_RawPhysicsFrame(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  RawPhysics raw(g);
  g.app.reset();
  for (auto _ : state) raw.Frame();
  state.counters["bodies"] = static_cast<double>(raw.copy.dynamicBodies.size());
  state.counters["colliders"] = raw.copy.colliders;
}
BENCHMARK(BM_RawPhysicsFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// The upper bound: every body kept awake, as if the hole were stirring all of them.
void BM_RawPhysicsFrameAwake(benchmark::State& state) {
  Game g;
  if (!g.error.empty()) return state.SkipWithError(g.error.c_str());
  RawPhysics raw(g);
  g.app.reset();
  for (auto _ : state) {
    state.PauseTiming();
    for (auto body : raw.copy.dynamicBodies) raw.copy.world.WakeUp(body);
    state.ResumeTiming();
    raw.Frame();
  }
}
BENCHMARK(BM_RawPhysicsFrameAwake)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU seconds per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        seconds_[run.run_name.function_name] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    auto ms = [this](const char* name) {
      auto it = seconds_.find(name);
      return it == seconds_.end() ? 0.0 : it->second * 1e3;
    };
    const double frame = ms("BM_SimulationFrame"), raw = ms("BM_RawPhysicsFrame"),
                 awake = ms("BM_RawPhysicsFrameAwake"), load = ms("BM_LevelLoadTotal");
    std::printf(
        "level %d (%d objects): parse %.2f ms + instantiate %.2f ms + physics set-up %.2f ms; cold total %.2f ms\n",
        Busiest().number, Busiest().objects, ms("BM_TemplateParse"), ms("BM_Instantiate"), ms("BM_PhysicsSetUp"), load);
    if (frame > 0.0 && raw > 0.0)
      std::printf("simulation frame / raw physics frame = %.2f (%.2f against every body awake)\n", frame / raw,
                  awake > 0.0 ? frame / awake : 0.0);
    if (frame > 0.0 && load > 0.0) std::printf("level load / simulation frame = %.1f frames\n", load / frame);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Found before any timing: the scan parses every level file.
  if (Busiest().number == 0) return std::fprintf(stderr, "levelbench: no content/Levels/Level_*.json\n"), 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
