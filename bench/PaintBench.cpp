// The ground's paint beside the ground itself: a frame in which the hole moves
// rebuilds the drawn ground; paint only rebuilds where the opening reaches it.
// Each case moves the hole every iteration; the paint is the busiest level's
// (a street with its dashes and a crossing), read from the content the build generates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/hole/GroundView.h"
#include "game/hole/OnChangePosition.h"

namespace {

namespace fs = std::filesystem;

// Every paint outline of the level with the most of them.
std::vector<std::vector<std::vector<glm::vec2>>> BusiestPaint() {
  std::vector<std::vector<std::vector<glm::vec2>>> best;
  size_t bestCount = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SINKHOLE_BUILD_CONTENT_DIR) / "Levels")) {
    std::ifstream in(entry.path());
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
    if (!level.is_object() || !level.contains("objects")) continue;
    std::vector<std::vector<std::vector<glm::vec2>>> layers;
    size_t count = 0;
    for (const auto& child : level["objects"][0].value("children", nlohmann::json::array())) {
      if (child.value("name", "") != "Paint") continue;
      for (const auto& paint : child["children"])
        for (const auto& c : paint["components"])
          if (c["type"] == "GroundView") {
            auto& layer = layers.emplace_back();
            for (const auto& outline : c["outlines"]) {
              auto& shape = layer.emplace_back();
              for (const auto& p : outline) shape.push_back({p[0].get<float>(), p[1].get<float>()});
            }
            count += layer.size();
          }
    }
    if (count > bestCount) bestCount = count, best = layers;
  }
  return best;
}

struct Ground {
  engine::World world;
  engine::GameObject* avatar = nullptr;
  std::vector<game::GroundView*> views;

  explicit Ground(const std::vector<std::vector<std::vector<glm::vec2>>>& paint) {
    auto* gm = &world.CreateObject("GameManager").AddComponent<game::GameManager>();
    auto& ground = world.CreateObject("Ground2D").AddComponent<engine::PolygonCollider2D>();
    ground.SetPath(0, {{-3.5f, -6.f}, {3.5f, -6.f}, {3.5f, 6.f}, {-3.5f, 6.f}});
    auto& outline = world.CreateObject("Hole2D").AddComponent<engine::PolygonCollider2D>();
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 48; ++i) circle.push_back({std::cos(0.1309f * i), std::sin(0.1309f * i)});
    outline.SetPath(0, circle);
    gm->ground2DColider = &ground;
    gm->hole2DColider = &outline;
    avatar = &world.CreateObject("Player");
    world.CreateObject("Hole", &avatar->transform()).AddComponent<game::OnChangePosition>().initialScale = 0.5f;
    auto view = [&](const std::vector<std::vector<glm::vec2>>& outlines) {
      engine::GameObject& o = world.CreateObject("View");
      o.transform().SetLocalEulerAngles({90, 0, 0});
      o.AddComponent<engine::MeshRenderer>();
      auto& v = o.AddComponent<game::GroundView>();
      v.outlines = outlines;
      views.push_back(&v);
    };
    if (paint.empty()) view({});
    for (const auto& layer : paint) view(layer);
  }

  // The hole sweeps across the board and back, a little further each frame.
  void Frame(int k) {
    const float x = 2.4f * std::sin(0.05f * static_cast<float>(k)), z = -4.f + 0.01f * static_cast<float>(k % 800);
    avatar->transform().SetPosition({x, 0.f, z});
    world.PrepareToDraw();
  }
};

void BM_GroundViewFrame(benchmark::State& state) {
  Ground g({});
  int k = 0;
  for (auto _ : state) g.Frame(k++);
}
BENCHMARK(BM_GroundViewFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintFrame(benchmark::State& state) {
  const auto paint = BusiestPaint();
  if (paint.empty()) return state.SkipWithError("no level has paint");
  Ground g(paint);
  size_t shapes = 0;
  for (const auto& layer : paint) shapes += layer.size();
  int k = 0;
  for (auto _ : state) g.Frame(k++);
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
