// Physics costs side by side: rebuilding the cut ground against one physics step.
// The rebuild runs every step while the hole moves, so it has to stay well under a
// fifth of the step; the run prints that ratio at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AwakeBoxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonTriangulator.h"

namespace {

using namespace engine::physics;

constexpr float kStep = app::AwakeBoxes::kStep;
constexpr float kGroundHalf = app::AwakeBoxes::kHalf;

std::vector<glm::vec2> Circle(glm::vec2 centre, float radius, int points) {
  std::vector<glm::vec2> path;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * float(i) / float(points);
    path.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return path;
}

// The ground outline minus the hole, lifted to y = 0 facing up ((x, y) in the plane is (x, -z)).
void CutGround(glm::vec2 holeCentre, std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) {
  const float h = kGroundHalf;
  const FlatMesh flat = TriangulatePaths({{{-h, -h}, {h, -h}, {h, h}, {-h, h}}, Circle(holeCentre, 1.f, 64)});
  vertices.clear();
  for (glm::vec2 v : flat.vertices) vertices.push_back({v.x, 0.f, -v.y});
  indices = flat.indices;
}

// The 300 awake boxes on their plain ground, with the cut ground present and ignored by them.
struct Level {
  app::AwakeBoxes boxes;
  ColliderId cut = 0;

  Level() {
    ShapeDesc cutShape;
    cutShape.kind = ShapeKind::Mesh;
    CutGround({0, 0}, cutShape.meshVertices, cutShape.meshIndices);
    cut = boxes.world.AddCollider(boxes.world.CreateBody(BodyDesc{}), cutShape, false);
    for (ColliderId box : boxes.boxes) boxes.world.IgnoreCollision(box, cut, true);
    for (int i = 0; i < 10; ++i) boxes.world.Step(kStep);  // settle again after the wake-up of the ignoring
  }
};

void BM_CutOutRebuild(benchmark::State& state) {
  Level level;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  int frame = 0;
  for (auto _ : state) {
    const glm::vec2 hole(0.05f * float(frame++ % 40),
                         0.f);  // the hole keeps moving, so every rebuild changes something
    CutGround(hole, vertices, indices);
    level.boxes.world.SetColliderMesh(level.cut, vertices, indices);
  }
  state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_CutOutRebuild)->Unit(benchmark::kMicrosecond);

void BM_StepRestingBoxes(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    state.PauseTiming();
    level.boxes.WakeAll();
    state.ResumeTiming();
    level.boxes.world.Step(kStep);
  }
}
BENCHMARK(BM_StepRestingBoxes)->Unit(benchmark::kMicrosecond);

void BM_StepSleepingBoxes(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 200; ++i) level.boxes.world.Step(kStep);  // long enough for all to fall asleep
  for (auto _ : state) level.boxes.world.Step(kStep);
}
BENCHMARK(BM_StepSleepingBoxes)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) microseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    const auto rebuild = microseconds_.find("BM_CutOutRebuild");
    const auto step = microseconds_.find("BM_StepRestingBoxes");
    if (rebuild == microseconds_.end() || step == microseconds_.end() || step->second <= 0.0) return;
    std::printf("cut-out rebuild / awake 300-box step = %.3f (want well under 0.2)\n", rebuild->second / step->second);
  }

 private:
  std::map<std::string, double> microseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
