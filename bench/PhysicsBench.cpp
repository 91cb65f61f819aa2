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

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonTriangulator.h"

namespace {

using namespace engine::physics;

constexpr float kStep = 0.02f;
constexpr float kGroundHalf = 10.f;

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

// 300 small boxes resting on the plain ground; the cut ground is present and ignored by them.
struct Level {
  PhysicsWorld world;
  ColliderId cut = 0;
  std::vector<BodyId> boxes;

  Level() {
    BodyDesc groundDesc;
    groundDesc.position = {0, -0.5f, 0};
    ShapeDesc groundShape;
    groundShape.halfExtents = {kGroundHalf, 0.5f, kGroundHalf};
    const ColliderId plain = world.AddCollider(world.CreateBody(groundDesc), groundShape, false);

    ShapeDesc cutShape;
    cutShape.kind = ShapeKind::Mesh;
    CutGround({0, 0}, cutShape.meshVertices, cutShape.meshIndices);
    cut = world.AddCollider(world.CreateBody(BodyDesc{}), cutShape, false);

    ShapeDesc boxShape;
    boxShape.halfExtents = glm::vec3(0.15f);
    for (int i = 0; i < 300; ++i) {
      BodyDesc desc;
      desc.type = BodyType::Dynamic;
      desc.position = {-8.f + 0.8f * float(i % 20), 0.15f, -6.f + 0.8f * float(i / 20)};
      const BodyId box = world.CreateBody(desc);
      world.IgnoreCollision(world.AddCollider(box, boxShape, false), cut, true);
      boxes.push_back(box);
    }
    (void)plain;
    for (int i = 0; i < 100; ++i) world.Step(kStep);  // settle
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
    level.world.SetColliderMesh(level.cut, vertices, indices);
  }
  state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_CutOutRebuild)->Unit(benchmark::kMicrosecond);

void BM_StepRestingBoxes(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    state.PauseTiming();
    // Resting but awake, as near a moving hole; asleep, a step costs next to nothing.
    level.world.WakeBodiesInBox({-kGroundHalf, -1, -kGroundHalf}, {kGroundHalf, 1, kGroundHalf});
    state.ResumeTiming();
    level.world.Step(kStep);
  }
}
BENCHMARK(BM_StepRestingBoxes)->Unit(benchmark::kMicrosecond);

void BM_StepSleepingBoxes(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 200; ++i) level.world.Step(kStep);  // long enough for all to fall asleep
  for (auto _ : state) level.world.Step(kStep);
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
