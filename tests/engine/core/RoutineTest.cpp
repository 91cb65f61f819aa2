/*
 * Checks when waits inside routines and delayed calls resume, and what ends them early. Waiter
 * starts either kind of wait from a chosen place and notes the frames of start and resumption;
 * Stepper notes each frame in which its routine goes on. The tests run a world frame by frame,
 * counting from frame 0, and compare these notes. A guard object inside Waiter's routine shows
 * when its coroutine frame is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The largest uint64_t, a frame number no test reaches; it marks "has not happened".
constexpr uint64_t kNever = ~0ull;
// Indexed by the value of Waiter::From, so the order must match that enum.
constexpr const char* kFromNames[] = {"between frames", "Start", "Update"};

// Counts the routine frames that were released (finished or stopped).
struct ReleaseGuard {
  int* released;
  ~ReleaseGuard() { ++*released; }
};

// Starts a wait of `seconds` (a routine or a delayed call) from Start or from
// the Update of frame `beginFrame`, and notes the frame it resumes in.
class Waiter : public Component {
  SINKHOLE_COMPONENT(Waiter)
 public:
  enum class Kind { Routine, Invoke };
  enum class From { Between, Start, Update };  // Between: the test calls Begin between frames
  Kind kind = Kind::Routine;
  From from = From::Between;
  uint64_t beginFrame = 0;
  float seconds = 0.f;

  uint64_t startedFrame = kNever;
  double startedTime = 0.0;
  uint64_t resumedFrame = kNever;
  // Points at the waiter's own counter by default. A test that destroys the waiter must redirect
  // it to a counter that lives longer, since the guard writes through it on release.
  int* releaseCount = &released;

  void Start() override {
    if (from == From::Start) Begin();
  }
  void Update() override {
    if (from == From::Update && startedFrame == kNever && world().time().frameCount == beginFrame) Begin();
  }
  void Begin() {
    startedFrame = world().time().frameCount;
    startedTime = world().time().time;
    // Invoke finds "Mark" by its described name, so the component type must be registered and
    // described; the routine calls Mark directly.
    if (kind == Kind::Routine)
      StartCoroutine(WaitSeconds(seconds));
    else
      Invoke("Mark", seconds);
  }
  void Mark() { resumedFrame = world().time().frameCount; }

  Routine WaitSeconds(float d) {
    // A local of the coroutine lives in its frame, so the guard is destroyed both when the routine
    // finishes and when it is stopped while waiting.
    ReleaseGuard guard{releaseCount};
    co_await WaitForSeconds{d};
    Mark();
  }

  static void Describe(ComponentTypeBuilder<Waiter>& t) { t.Method("Mark", &Waiter::Mark); }

 private:
  int released = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  testutil::TestWorld w;
};

TEST_F(RoutineTest, WaitResumesInTheFirstLaterFrameWhoseTimeHasReachedTheEnd) {
  using Kind = Waiter::Kind;
  using From = Waiter::From;
  struct Case {
    float seconds;
    From from;
    float timeScale;
    // At 60 frames a second 0.05 s takes 3 frames; at time scale 0.5 each frame adds half as much,
    // which makes it 6. A wait of 0 s still takes one frame.
    uint64_t framesLater;
  };
  const Case cases[] = {
      {0.f, From::Start, 1.f, 1},          {0.f, From::Update, 1.f, 1},    {1.f / 60.f, From::Start, 1.f, 1},
      {1.f / 60.f, From::Update, 1.f, 1},  {0.05f, From::Start, 1.f, 3},   {0.05f, From::Update, 1.f, 3},
      {1.f, From::Start, 1.f, 60},         {1.f, From::Update, 1.f, 60},   {1.f / 60.f, From::Update, 0.5f, 2},
      {0.05f, From::Start, 0.5f, 6},       {1.f, From::Update, 0.5f, 120}, {0.f, From::Between, 1.f, 1},
      {1.f / 60.f, From::Between, 1.f, 1}, {0.05f, From::Between, 1.f, 3}, {1.f, From::Between, 0.5f, 120},
  };
  for (Kind kind : {Kind::Routine, Kind::Invoke}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << (kind == Kind::Routine ? "routine" : "Invoke") << ", wait " << c.seconds
                                        << " s from " << kFromNames[static_cast<int>(c.from)] << ", time scale "
                                        << c.timeScale);
      testutil::TestWorld fresh;
      fresh.registry.Add<Waiter>();  // delayed calls find "Mark" here
      fresh.world->time().timeScale = c.timeScale;
      std::vector<double> frameTimes;
      // Used for each frame from 0 on, so frameTimes[n] is the game time of frame n.
      auto frame = [&] {
        fresh.Frame();
        frameTimes.push_back(fresh.world->time().time);
      };
      frame();
      frame();
      // Started in frame 2 (its Start or Update) or just after frame 1.
      Waiter& waiter = fresh.world->CreateObject("W").AddComponent<Waiter>();
      waiter.kind = kind;
      waiter.from = c.from;
      waiter.beginFrame = 2;
      waiter.seconds = c.seconds;
      if (c.from == From::Between) waiter.Begin();
      // Two frames have run, 0 and 1. A wait begun between frames reads frame 1 as current; one
      // begun in Start or Update falls in frame 2.
      const uint64_t startFrame = c.from == From::Between ? 1 : 2;
      // The limit ends the loop if the wait never resumes; the longest expected one takes 120
      // frames.
      for (int i = 0; i < 300 && waiter.resumedFrame == kNever; ++i) frame();

      ASSERT_EQ(waiter.startedTime, frameTimes[startFrame]);
      ASSERT_NE(waiter.resumedFrame, kNever);
      EXPECT_EQ(waiter.resumedFrame - startFrame, c.framesLater);
      const double end = waiter.startedTime + c.seconds;
      // The small margin absorbs rounding; the float 0.05f, for one, is slightly above 0.05.
      EXPECT_GE(frameTimes[waiter.resumedFrame] + 1e-6, end) << "resumed before its time";
      // After a wait of one frame, the frame before is the start itself, where a 0 s wait has
      // already reached its end, so the check would fail.
      if (waiter.resumedFrame - 1 > startFrame) {
        EXPECT_LT(frameTimes[waiter.resumedFrame - 1] + 1e-6, end) << "a frame late";
      }
    }
  }
}

class Stepper : public Component {
  SINKHOLE_COMPONENT(Stepper)
 public:
  std::vector<uint64_t> frames;  // where the routine resumed
  bool stepFromFirstUpdate = false;
  void Update() override {
    // Clears the flag as it reads it, so only one routine starts.
    if (std::exchange(stepFromFirstUpdate, false)) StartCoroutine(EveryFrame(3));
  }
  Routine EveryFrame(int count) {
    for (int i = 0; i < count; ++i) {
      co_await WaitForFrame{};
      frames.push_back(world().time().frameCount);
    }
  }
  static void Describe(ComponentTypeBuilder<Stepper>&) {}
};

TEST_F(RoutineTest, WaitForFrameResumesInTheNextFrame) {
  w.Frames(2);
  Stepper& between = w.world->CreateObject("Between").AddComponent<Stepper>();
  between.StartCoroutine(between.EveryFrame(3));
  Stepper& inUpdate = w.world->CreateObject("InUpdate").AddComponent<Stepper>();
  inUpdate.stepFromFirstUpdate = true;  // its first Update is in frame 2
  // Runs frames 2 to 7, past the third resumption, so a routine that went on too long would show.
  w.Frames(6);
  EXPECT_EQ(between.frames, (std::vector<uint64_t>{2, 3, 4})) << "started between frames 1 and 2";
  EXPECT_EQ(inUpdate.frames, (std::vector<uint64_t>{3, 4, 5})) << "started in frame 2";
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrWhenTheObjectLeavesTheScene) {
  struct Case {
    const char* what;
    std::function<void(Waiter&, GameObject& parent)> act;
    bool resumes;
  };
  const Case cases[] = {
      {"component destroyed", [](Waiter& c, GameObject&) { c.world().Destroy(c); }, false},
      {"object destroyed", [](Waiter& c, GameObject&) { c.world().Destroy(c.gameObject()); }, false},
      {"parent destroyed", [](Waiter& c, GameObject& p) { c.world().Destroy(p); }, false},
      {"object deactivated, then activated again",
       [](Waiter& c, GameObject&) {
         c.gameObject().SetActive(false);
         c.gameObject().SetActive(true);
       },
       false},
      {"parent deactivated", [](Waiter&, GameObject& p) { p.SetActive(false); }, false},
      {"component disabled: routines go on", [](Waiter& c, GameObject&) { c.SetEnabled(false); }, true},
      {"component disabled, then its object deactivated",
       [](Waiter& c, GameObject&) {
         // The component is already disabled when its object goes inactive, so the routine must be
         // ended by the deactivation itself, not by an OnDisable.
         c.SetEnabled(false);
         c.gameObject().SetActive(false);
       },
       false},
      {"component disabled, then its parent deactivated",
       [](Waiter& c, GameObject& p) {
         c.SetEnabled(false);
         p.SetActive(false);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TestWorld fresh;
    GameObject& parent = fresh.world->CreateObject("Parent");
    Waiter& waiter = fresh.world->CreateObject("W", &parent.transform()).AddComponent<Waiter>();
    int released = 0;
    waiter.releaseCount = &released;
    waiter.from = Waiter::From::Start;
    // Due in frame 6, so the action taken after frame 0 comes while it waits.
    waiter.seconds = 0.1f;
    fresh.Frame();
    ASSERT_EQ(waiter.startedFrame, 0u);
    Ref<Waiter> ref = &waiter;
    c.act(waiter, parent);
    fresh.Frames(30);
    // The Ref is empty once the component is destroyed, so resumedFrame is read only while it
    // exists.
    EXPECT_EQ(ref && ref->resumedFrame != kNever, c.resumes);
    EXPECT_EQ(released, 1) << "the routine's frame is released either way";
  }
}

TEST_F(RoutineTest, DelayedCallIsDroppedWithItsComponent) {
  struct Case {
    const char* what;
    std::function<void(Waiter&)> act;
  };
  const Case cases[] = {
      {"component destroyed", [](Waiter& c) { c.world().Destroy(c); }},
      {"object destroyed", [](Waiter& c) { c.world().Destroy(c.gameObject()); }},
      {"cancelled", [](Waiter& c) { c.CancelInvoke(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TestWorld fresh;
    fresh.registry.Add<Waiter>();
    // Waits with the same delay and method name as the waiter, so a cancellation reaching beyond
    // its own component would show.
    Waiter& keeper = fresh.world->CreateObject("Keeper").AddComponent<Waiter>();
    keeper.from = Waiter::From::Start;
    keeper.kind = Waiter::Kind::Invoke;
    keeper.seconds = 0.1f;
    Waiter& waiter = fresh.world->CreateObject("W").AddComponent<Waiter>();
    waiter.from = Waiter::From::Start;
    waiter.kind = Waiter::Kind::Invoke;
    waiter.seconds = 0.1f;
    fresh.Frame();
    Ref<Waiter> ref = &waiter;
    c.act(waiter);
    fresh.Frames(30);
    EXPECT_FALSE(ref && ref->resumedFrame != kNever);
    EXPECT_EQ(keeper.resumedFrame, 6u) << "another component's call is untouched";
  }
}

}  // namespace
}  // namespace engine
