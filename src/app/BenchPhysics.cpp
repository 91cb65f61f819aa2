/*
 * Measures what the game costs apart from drawing: its frame and physics step, the cut-out
 * rebuild, headless speed and heap allocations. Each measuring function starts a BenchGame, times
 * or counts a stretch of work and appends its rows. Where the start of play would distort a
 * figure, frames are run first and left out of it. A game that does not start gives a row marked
 * as not measured, which fails its goal.
 */
#include "app/BenchPhysics.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "app/AwakeBoxes.h"
#include "app/BenchGame.h"
#include "app/PhysicsCopy.h"
#include "engine/allocations/HeapCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/hole/Collectables.h"
#include "game/hole/GroundView.h"
#include "game/hole/OnChangePosition.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using engine::physics::PhysicsWorld;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

BenchRow Failed(const std::string& figure, const std::string& why) {
  BenchRow row;
  row.figure = figure + " (not measured: " + why + ")";
  // NaN makes holds() false, so a figure that could not be taken also fails the bench.
  row.value = NAN;
  return row;
}

}  // namespace

void MeasureBusiestFrame(BenchContext& context, std::vector<BenchRow>& rows) {
  const int level = context.BusiestLevel();
  const std::string name = "level " + std::to_string(level);
  BenchGame g(context.contentDir(), level, /*autopilot=*/true);
  if (!g.error().empty()) {
    rows.push_back(Failed("game frame minus its Bullet step, " + name, g.error()));
    return;
  }
  g.Frames(180);  // the autopilot has tapped and is steering
  constexpr int kFrames = 600;
  constexpr int kSnapshotEvery = 60;
  const PhysicsWorld& physics = g.physics().world();
  const float dt = g.world().time().fixedDeltaTime;
  double frames = 0.0, bullet = 0.0, cut = 0.0, plain = 0.0;
  for (int k = 0; k < kFrames; ++k) {
    // BulletStepSeconds is a running total, so the difference around the frame is that frame's
    // share, however many physics steps it ran.
    const double before = physics.BulletStepSeconds();
    const auto start = Clock::now();
    g.Frame();
    frames += Seconds(start);
    bullet += physics.BulletStepSeconds() - before;
    // Snapshots are taken after frames 0, 60, up to 540, ten in all. They fall outside the timed
    // stretch, so the cost of copying the world does not count towards the game's frame.
    if (k % kSnapshotEvery != 0) continue;
    // The same bodies in the same state, on the cut ground and on a plain box, stepped in turn.
    PhysicsCopy onCut(g.world(), /*plainGround=*/false), onPlain(g.world(), /*plainGround=*/true);
    onCut.world.Step(dt);  // both build their contacts outside the measurement
    onPlain.world.Step(dt);
    // The two grounds take turns, so a passing load on the machine weighs on both.
    for (int s = 0; s < 5; ++s) {
      cut += onCut.TimedStep(dt);
      plain += onPlain.TimedStep(dt);
    }
  }
  BenchRow frame;
  frame.figure = "game frame on the busiest level (" + name + ", " + std::to_string(context.BusiestLevelBodies()) +
                 " bodies, autopilot), all but drawing, minus the Bullet step";
  frame.unit = "ms";
  // Value and floor are both means per game frame. A frame of 2.6 ms with 2 ms of it in Bullet
  // leaves 0.6 ms, a ratio of 0.3, which is right at the limit.
  frame.value = (frames - bullet) / kFrames * 1e3;
  frame.floor = bullet / kFrames * 1e3;
  frame.floorFigure = "the Bullet step inside it";
  frame.goal = {BenchGoal::Kind::AtMost, 0.3};
  rows.push_back(frame);

  BenchRow step;
  step.figure = "Bullet step of " + name + "'s bodies on the cut ground, in play";
  step.unit = "ms";
  // Ten snapshots of five timed steps: 50 steps on each ground.
  const int snapshots = kFrames / kSnapshotEvery * 5;
  step.value = cut / snapshots * 1e3;
  step.floor = plain / snapshots * 1e3;
  step.floorFigure = "the same bodies in the same state on a plain box ground";
  step.goal = {BenchGoal::Kind::AtMost, 1.5};
  rows.push_back(step);
}

void MeasureCutOutRebuild(BenchContext& context, std::vector<BenchRow>& rows) {
  const std::string figure = "one cut-out rebuild while dragging (physics and drawn ground)";
  BenchGame g(context.contentDir(), context.BusiestLevel(), /*autopilot=*/false);
  if (!g.error().empty()) return rows.push_back(Failed(figure, g.error()));
  g.Frames(60);
  auto* hole = g.world().FindFirstActive<game::OnChangePosition>();
  // The hole is moved through its parent, so a hole without one cannot be dragged and the row is
  // given up.
  engine::Transform* avatar = hole ? hole->transform().parent() : nullptr;
  if (!avatar) return rows.push_back(Failed(figure, "no hole"));
  std::vector<game::GroundView*> views;
  for (engine::GameObject* root : g.world().RootObjects())
    for (game::GroundView* view : root->GetComponentsInChildren<game::GroundView>()) views.push_back(view);
  // In turns with the floor, so the load of a shared machine weighs on both alike.
  AwakeBoxes boxes;
  constexpr int kRounds = 40, kRebuildsPerRound = 10, kStepsPerRound = 3;
  const glm::vec3 start = avatar->position();
  double total = 0.0, floor = 0.0;
  for (int i = 0; i < kRounds * kRebuildsPerRound; ++i) {
    // A small circle, as a finger drags: every rebuild moves the opening.
    const float a = 6.2831853f * float(i) / 40.f;
    // One lap takes 40 rebuilds, so the 400 make ten laps, with neighbouring positions about 0.09
    // apart.
    avatar->SetPosition(start + glm::vec3(0.6f * std::cos(a), 0.f, 0.6f * std::sin(a)));
    const auto begin = Clock::now();
    // Called directly, with no game frame run in this loop, so the timing holds the rebuild and
    // the ground's preparation and no other game work.
    hole->FixedUpdate();
    for (game::GroundView* view : views) view->PrepareToDraw();  // as a drawn frame does
    total += Seconds(begin);
    // After every tenth rebuild the boxes take three steps, 120 over the whole run. SecondsPerStep
    // returns a mean, so it is multiplied back into a sum before the division below.
    if (i % kRebuildsPerRound == kRebuildsPerRound - 1) floor += boxes.SecondsPerStep(kStepsPerRound) * kStepsPerRound;
  }
  avatar->SetPosition(start);
  BenchRow row;
  row.figure = figure + ", level " + std::to_string(context.BusiestLevel());
  row.unit = "µs";
  row.value = total / (kRounds * kRebuildsPerRound) * 1e6;
  row.floor = floor / (kRounds * kStepsPerRound) * 1e6;
  row.floorFigure = "one step of 300 awake boxes on a plain box ground";
  row.goal = {BenchGoal::Kind::AtMost, 0.1};
  rows.push_back(row);
}

void MeasureHeadlessSpeed(BenchContext& context, std::vector<BenchRow>& rows) {
  constexpr double kSeconds = 30.0;
  const std::pair<int, double> levels[] = {{1, 200.0}, {context.BusiestLevel(), 50.0}};
  for (const auto& [level, goal] : levels) {
    const std::string figure = "headless speed, level " + std::to_string(level) + " (run --scene GamePlay --autopilot)";
    BenchGame g(context.contentDir(), level, /*autopilot=*/true);
    if (!g.error().empty()) {
      rows.push_back(Failed(figure, g.error()));
      continue;
    }
    const int frames = static_cast<int>(kSeconds * 60.0);
    const auto start = Clock::now();
    g.Frames(frames);
    const double wall = Seconds(start);
    BenchRow row;
    row.figure = figure;
    row.unit = "s/s";
    // Seconds of game per second of wall time: 1800 frames are 30 s of play, so finishing them in
    // 0.15 s gives 200, just what level 1 must reach.
    row.value = frames / 60.0 / wall;
    row.floor = 1.0;
    row.floorFigure = "real time";
    row.goal = {BenchGoal::Kind::AtLeast, goal};
    rows.push_back(row);
  }
}

namespace {

// What a swallow changes: an object is counted, later removed. Read from the roster, allocating nothing.
uint64_t SwallowMark(engine::World& world) {
  uint64_t items = 0, counted = 0;
  for (const game::Collectables* item : world.Roster<game::Collectables>()) ++items, counted += item->isEffect;
  // Items present go in the upper 32 bits and items already counted in the lower, so a change in
  // either number changes the mark. With a plain sum, one item removed and another counted in the
  // same frame could cancel out.
  return items << 32 | counted;
}

// Allocations per frame over `frames` frames, leaving out frames in which an object was
// counted or removed (its count, floating text, sound and haptic pulse): what a steady frame costs.
double AllocationsPerFrame(BenchGame& g, int frames, const std::function<void(int)>& input) {
  uint64_t total = 0;
  int counted = 0;
  for (int k = 0; k < frames; ++k) {
    // Input is given before the counter is read, so what the input call itself allocates is not
    // charged to the frame.
    if (input) input(k);
    const uint64_t mark = SwallowMark(g.world());
    const uint64_t before = engine::HeapAllocations();
    g.Frame();
    const uint64_t made = engine::HeapAllocations() - before;
    // The frame has been played either way; it is just left out of both the total and the divisor.
    if (SwallowMark(g.world()) != mark) continue;
    total += made;
    ++counted;
  }
  // If every frame was left out there is no mean to give, and the NaN makes the row fail.
  return counted ? static_cast<double>(total) / counted : NAN;
}

}  // namespace

void MeasureFrameAllocations(BenchContext& context, std::vector<BenchRow>& rows) {
  for (const int level : {1, context.BusiestLevel()}) {
    const std::string name = "level " + std::to_string(level);
    BenchGame g(context.contentDir(), level, /*autopilot=*/false);
    if (!g.error().empty()) {
      rows.push_back(Failed("heap allocations per frame, " + name, g.error()));
      continue;
    }
    g.Frames(30);
    // The autopilot is off, so the tap that starts play has to come from here.
    g.Tap();
    g.Frames(120);  // the tap-to-play screen has gone, the level is under way
    BenchRow still;
    still.figure = "heap allocations per frame, " + name + ", hole still";
    still.unit = "allocations";
    still.value = AllocationsPerFrame(g, 120, {});
    // The mean has to be exactly 0: a single allocation in one of 120 counted frames gives about
    // 0.008 and misses the goal.
    still.goal = {BenchGoal::Kind::AtMost, 0.0};
    rows.push_back(still);

    engine::Input& input = g.app().input();
    const glm::vec2 centre(input.screenWidth() * 0.5f, input.screenHeight() * 0.35f);
    input.Press(centre);
    // Lets the frames that first see the press go by, so that they are not counted as dragging.
    g.Frames(2);
    BenchRow drag;
    drag.figure = "heap allocations per frame, " + name + ", dragging (frames with a swallow left out)";
    drag.unit = "allocations";
    // The pointer circles the pressed point at a radius of 80, one lap in 120 frames, so two laps
    // are measured. It moves before each frame, which keeps the drag going throughout.
    drag.value = AllocationsPerFrame(g, 240, [&](int k) {
      const float a = 6.2831853f * float(k) / 120.f;
      input.Move(centre + 80.f * glm::vec2(std::cos(a), std::sin(a)));
    });
    drag.goal = {BenchGoal::Kind::AtMost, 20.0};
    rows.push_back(drag);
    input.Release();
  }
}

}  // namespace app
