// Drawing costs beside simulation costs, in one process: a gameplay level of 500
// props played by the autopilot, the renderer's own CPU time per frame against
// the simulation's, and whole frames (CPU and GPU) at two screen sizes. Under
// Mesa's software renderer the "GPU" is more threads of this machine.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/renderbench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameApp.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "game/effects/ParticleShapes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kProps = 500;
constexpr int kFramesPerRun = 600;  // ten seconds of play from a fresh level

// A copy of the content whose first level holds kProps small props in a grid
// over the ground, every kind of model among them.
fs::path MakeContent() {
  const fs::path root = fs::temp_directory_path() / ("sinkhole-renderbench-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(SINKHOLE_BUILD_CONTENT_DIR, root, fs::copy_options::recursive);
  const fs::path levelFile = root / "Levels" / "Level_1.json";
  json level = json::parse(std::ifstream(levelFile));
  json props = json::array();
  const char* kinds[] = {"Crate", "Ball", "Bench", "Block", "Car", "House"};
  const float shrink[] = {1.f, 1.f, 0.45f, 0.42f, 0.33f, 0.25f};  // to the crate's footprint
  for (int row = 0; row < 26 && static_cast<int>(props.size()) < kProps; ++row) {
    for (int col = 0; col < 21 && static_cast<int>(props.size()) < kProps; ++col) {
      const float x = -3.f + 0.3f * static_cast<float>(col), z = -5.5f + 0.44f * static_cast<float>(row);
      if (x * x + (z + 3.6f) * (z + 3.6f) < 1.f) continue;  // clear of the hole's start
      const int k = static_cast<int>(props.size()) % 6;
      json model = {{"name", "Model"},
                    {"scale", {shrink[k], shrink[k], shrink[k]}},
                    {"components",
                     {{{"type", "MeshRenderer"},
                       {"mesh", std::string("Models/") + kinds[k]},
                       {"material", {{"asset", std::string("Materials/Prop_") + kinds[k]}}}}}}};
      props.push_back({{"name", std::string(kinds[k]) + "_" + std::to_string(props.size() + 1)},
                       {"position", {x, 0.132f, z}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"mass", 0.4}},
                         {{"type", "BoxCollider"}, {"size", {0.26, 0.26, 0.26}}},
                         {{"type", "Collectables"}, {"Point", 1}}}},
                       {"children", {model}}});
    }
  }
  for (auto& child : level["objects"][0]["children"]) {
    if (child.value("name", "") == "Props") child["children"] = props;
    // Out of reach, so the level is never won and reloaded with fewer props mid-measurement.
    if (child.value("prefab", "") == "Prefabs/HoleAvatar") child["set"]["Scalar:Scalar.pointsForWin"] = 1000000;
  }
  std::ofstream(levelFile) << level.dump();
  return root;
}

const fs::path& Content() {
  static const fs::path root = MakeContent();
  return root;
}

// A fresh level under the autopilot, with a hidden window to draw into.
struct Session {
  explicit Session(int width, int height) {
    app::Options o;
    o.command = app::Command::Run;
    o.scene = "GamePlay";
    o.autopilot = true;
    o.windowWidth = width;
    o.windowHeight = height;
    o.dataDir = (Content() / "data").string();
    o.settings.push_back({"Level", false, 0, ""});
    fs::remove_all(o.dataDir);
    game = std::make_unique<app::GameApp>(o, Content().string());
    std::string error;
    window = engine::Window::Open({"renderbench", width, height, /*hidden=*/true, /*needsDisplay=*/false}, error);
    if (!window || !game->Init(error) || !game->StartFirstScene(error)) {
      this->error = error.empty() ? "cannot start" : error;
      return;
    }
    target = std::make_unique<engine::FrameTarget>();
    renderer = std::make_unique<engine::Renderer>(&game->resources());
    game::AddParticleShapes(renderer->particleShapes());
    Step();  // the level is loaded in the first frame
  }
  void Step() { game->Frame(static_cast<double>(frame++) / 60.0); }
  void Draw(int width, int height) {
    target->Begin(width, height);
    renderer->Render(game->world(), width, height);
    target->Resolve();
  }

  std::unique_ptr<engine::Window> window;  // first made, last gone: the GL objects below need its context
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<engine::FrameTarget> target;
  std::unique_ptr<engine::Renderer> renderer;
  std::string error;
  uint64_t frame = 0;
};

void BM_SimulationFrame(benchmark::State& state) {
  Session s(540, 960);
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) s.Step();
}
BENCHMARK(BM_SimulationFrame)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// The part of drawing that is ours alone and needs no GL: walking the scene into batches.
void BM_SceneWalk(benchmark::State& state) {
  Session s(540, 960);
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  engine::MeshLibrary meshes(&s.game->resources());
  engine::RenderList list;
  for (auto _ : state) {
    state.PauseTiming();
    s.Step();
    state.ResumeTiming();
    list.Collect(s.game->world(), meshes);
  }
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.counters["instances"] = list.instanceCount();
}
BENCHMARK(BM_SceneWalk)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// The renderer's own work: walking the scene, batching, uploading and issuing draws (thread CPU time).
void BM_RendererCpu(benchmark::State& state) {
  Session s(540, 960);
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    s.Step();
    s.target->WaitUntilDrawn();  // last frame's drawing is not charged to this one
    state.ResumeTiming();
    s.Draw(540, 960);
  }
  state.counters["draw_calls"] = s.renderer->lastFrame().drawCalls;
  state.counters["instances"] = s.renderer->lastFrame().instances;
}
BENCHMARK(BM_RendererCpu)->Iterations(kFramesPerRun)->Unit(benchmark::kMillisecond);

// A whole frame until its pixels are done: simulation, drawing and the rasteriser.
void BM_FrameTime(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Session s(w, h);
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
    s.Step();
    s.Draw(w, h);
    s.target->WaitUntilDrawn();
  }
  state.counters["triangles"] = s.renderer->lastFrame().triangles;
}
BENCHMARK(BM_FrameTime)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kFramesPerRun / 2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto sim = cpu_.find("BM_SimulationFrame");
    if (sim == cpu_.end() || sim->second <= 0.0) return;
    for (const char* name : {"BM_SceneWalk", "BM_RendererCpu"})
      if (auto it = cpu_.find(name); it != cpu_.end())
        std::printf("%s / BM_SimulationFrame (CPU per frame, %d props) = %.3f\n", name, kProps,
                    it->second / sim->second);
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  fs::remove_all(Content());
  return 0;
}
