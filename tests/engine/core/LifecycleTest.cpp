/*
 * Checks the order in which a world calls the lifecycle methods of its components. Recorder
 * appends its steps to the global gLog; a test sets up objects, runs frames and compares what
 * TakeLog returns, which also empties the log so that each comparison covers only the time since
 * the last. Hooks on Recorder let a test act from inside Start, Update or LateUpdate. Tables that
 * share one world run their steps in sequence and depend on the state left by earlier ones, while
 * other tables build a fresh world for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Every lifecycle step of every Recorder, as "Object:Step", in call order.
std::vector<std::string> gLog;
// Kept out of gLog, because the number of fixed steps depends on a frame's delta and would upset
// the exact log comparisons.
int gFixedSteps = 0;

class Recorder : public Component {
  SINKHOLE_COMPONENT(Recorder)
 public:
  std::string peer;  // an object path whose Recorder this one's Awake looks up
  bool peerFound = false;
  // Test code run inside a step, once each.
  std::function<void(Recorder&)> onStart, onUpdate, onLateUpdate;

  void Awake() override {
    Note("Awake");
    if (!peer.empty())
      if (GameObject* o = world().FindByPath(peer)) peerFound = o->GetComponent<Recorder>() != nullptr;
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    Once(onStart);
  }
  void FixedUpdate() override { ++gFixedSteps; }
  void Update() override {
    Note("Update");
    Once(onUpdate);
  }
  void LateUpdate() override { Once(onLateUpdate); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  static void Describe(ComponentTypeBuilder<Recorder>& t) { t.Field("peer", &Recorder::peer); }

 protected:
  // Uses the bare object name, not its path: the child A/A1 logs as "A1:Awake". Objects compared
  // in one log therefore need different names.
  void Note(const char* step) { gLog.push_back(gameObject().name + ":" + step); }

 private:
  // Takes the hook by reference and empties it before calling, so it runs once even though Update
  // comes each frame, and a hook may set a new one without losing it.
  void Once(std::function<void(Recorder&)>& hook) {
    if (auto h = std::exchange(hook, nullptr)) h(*this);
  }
};

// A Recorder with something to build for the picture.
class DrawnRecorder : public Recorder {
  SINKHOLE_COMPONENT(DrawnRecorder)
 public:
  // Enlisting happens once, in the constructor; the test then disables and enables the component
  // without enlisting it again.
  DrawnRecorder() { EnlistForDrawing(); }
  void PrepareToDraw() override { Note("PrepareToDraw"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Both globals outlive a test, so what an earlier one left is dropped. Recorder is registered
  // for the templates; DrawnRecorder is only added from code.
  LifecycleTest() {
    gLog.clear();
    gFixedSteps = 0;
    w.registry.Add<Recorder>();
  }
  std::vector<std::string> TakeLog() { return std::exchange(gLog, {}); }
  Recorder& Add(const std::string& name, Transform* parent = nullptr) {
    return w.world->CreateObject(name, parent).AddComponent<Recorder>();
  }
  Recorder& Get(const std::string& path) { return *w.world->FindByPath(path)->GetComponent<Recorder>(); }

  testutil::TestWorld w;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, TemplateCreatesEverythingBeforeAnyAwakeAndStartsInFileOrder) {
  // A looks ahead to B and A1 to its later sibling A2, which works only if the whole template is
  // built before the first Awake. B looks back at A.
  w.WriteContent("T", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "peer": "B"}],
     "children": [{"name": "A1", "components": [{"type": "Recorder", "peer": "A/A2"}]},
                  {"name": "A2", "components": [{"type": "Recorder"}]}]},
    {"name": "B", "components": [{"type": "Recorder", "peer": "A"}]}
  ]})");
  w.resources->Instantiate(*w.world, "T");
  EXPECT_TRUE(Get("A").peerFound) << "an Awake sees a later object's component";
  EXPECT_TRUE(Get("A/A1").peerFound);
  EXPECT_TRUE(Get("B").peerFound);
  EXPECT_EQ(TakeLog(), (Log{"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "A2:Awake", "A2:OnEnable", "B:Awake",
                            "B:OnEnable"}))
      << "Awake and OnEnable at creation, nothing else";

  w.Frame();
  EXPECT_EQ(TakeLog(),
            (Log{"A:Start", "A1:Start", "A2:Start", "B:Start", "A:Update", "A1:Update", "A2:Update", "B:Update"}))
      << "Start in the next frame, before the first Update, in file order";
  w.Frame();
  EXPECT_EQ(TakeLog(), (Log{"A:Update", "A1:Update", "A2:Update", "B:Update"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
  struct Case {
    const char* step;
    std::function<void(Recorder&, std::function<void(Recorder&)>)> arm;
  };
  const Case cases[] = {
      {"Start", [](Recorder& r, auto spawn) { r.onStart = spawn; }},
      {"Update", [](Recorder& r, auto spawn) { r.onUpdate = spawn; }},
      {"LateUpdate", [](Recorder& r, auto spawn) { r.onLateUpdate = spawn; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("created in ") + c.step);
    testutil::TestWorld fresh;
    gLog.clear();
    Recorder& host = fresh.world->CreateObject("Host").AddComponent<Recorder>();
    // The new object's Awake runs inside the host's step. Its Start has to wait, even when the
    // host is itself in its Start at that moment.
    c.arm(host, [](Recorder& r) { r.world().CreateObject("New").AddComponent<Recorder>(); });
    TakeLog();
    fresh.Frame();
    const Log firstFrame = TakeLog();
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "New:Awake"), 1);
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "New:Start"), 0);
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "New:Update"), 0);
    fresh.Frame();
    // The hook was used up in the first frame, so there is no second New. Host was created first
    // and so updates first; its own Start is already past.
    EXPECT_EQ(TakeLog(), (Log{"New:Start", "Host:Update", "New:Update"}));
  }
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndDisabledComponentStartsWhenEnabled) {
  // Three kinds of sleep: Off is inactive itself, Kid is inactive only through its parent, and
  // Quiet is an active object whose component is disabled.
  w.WriteContent("T", R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Recorder"}],
     "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]},
    {"name": "Quiet", "components": [{"type": "Recorder", "enabled": false}]}
  ]})");
  w.resources->Instantiate(*w.world, "T");
  w.Frames(3);
  EXPECT_EQ(TakeLog(), Log{"Quiet:Awake"}) << "no step at all while inactive; a disabled component only wakes";

  w.world->FindByPath("Off")->SetActive(true);
  Get("Quiet").SetEnabled(true);
  EXPECT_EQ(TakeLog(), (Log{"Off:Awake", "Off:OnEnable", "Kid:Awake", "Kid:OnEnable", "Quiet:OnEnable"}));
  w.Frame();
  EXPECT_EQ(TakeLog(), (Log{"Off:Start", "Kid:Start", "Quiet:Start", "Off:Update", "Kid:Update", "Quiet:Update"}));
}

// Components enabled in another order than they were made in still start in the order they were
// made: a queue of one run, of a few runs (merged) and of many (sorted).
TEST_F(LifecycleTest, ComponentsEnabledOutOfOrderStartInCreationOrder) {
  struct Case {
    const char* name;
    // Indices into made, in the order in which SetEnabled(true) is called. The interleaved order
    // breaks into seven rising stretches: 6, then 0 7, 1 8, 2 9, 3 10, 4 11 and 5.
    std::vector<int> enableOrder;
  };
  const Case cases[] = {
      {"one run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"a late one first", {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"three runs", {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7}},
      {"an early one last", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
      {"reversed: more runs than are merged", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"interleaved", {6, 0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TestWorld fresh;
    std::vector<Recorder*> made;
    Log expected;
    for (int i = 0; i < 12; ++i) {
      const std::string name = "R" + std::to_string(i);
      made.push_back(&fresh.world->CreateObject(name).AddComponent<Recorder>());
      // Disabled before any frame has run, so Awake and OnEnable are past but Start is still owed.
      // The expected order is that of creation, whatever the enable order.
      made.back()->SetEnabled(false);
      expected.push_back(name + ":Start");
    }
    // Nothing may start in this frame; a Start used up here would be missing from the list
    // compared below.
    fresh.Frame();
    for (int i : c.enableOrder) made[static_cast<size_t>(i)]->SetEnabled(true);
    gLog.clear();
    fresh.Frame();
    Log starts = TakeLog();
    std::erase_if(starts, [](const std::string& step) { return !step.ends_with(":Start"); });
    EXPECT_EQ(starts, expected);
  }
}

TEST_F(LifecycleTest, EnableAndDisableFollowTheObjectAndItsParents) {
  Recorder& parent = Add("P");
  Recorder& child = Add("C", &parent.transform());
  Add("S");  // a sibling root, never touched
  TakeLog();
  GameObject& p = parent.gameObject();
  GameObject& c = child.gameObject();
  // Set by the step that moves the child and read by later ones; the lambdas capture the variable
  // itself, so they see the new value.
  Recorder* off = nullptr;
  // Steps run in order on the same objects, each starting from the state the previous one left, so
  // they can't be reordered or removed singly.
  struct Step {
    const char* what;
    std::function<void()> act;
    Log expected;
  };
  const Step steps[] = {
      {"parent off", [&] { p.SetActive(false); }, {"P:OnDisable", "C:OnDisable"}},
      {"parent off again", [&] { p.SetActive(false); }, {}},
      {"parent on", [&] { p.SetActive(true); }, {"P:OnEnable", "C:OnEnable"}},
      {"child off", [&] { c.SetActive(false); }, {"C:OnDisable"}},
      {"parent off, child already off", [&] { p.SetActive(false); }, {"P:OnDisable"}},
      {"parent on, child still off", [&] { p.SetActive(true); }, {"P:OnEnable"}},
      {"child on", [&] { c.SetActive(true); }, {"C:OnEnable"}},
      {"component disabled", [&] { child.SetEnabled(false); }, {"C:OnDisable"}},
      {"parent cycled while component disabled",
       [&] {
         // The object goes off and on again, but a disabled component gets neither OnDisable nor
         // OnEnable from it.
         p.SetActive(false);
         p.SetActive(true);
       },
       {"P:OnDisable", "P:OnEnable"}},
      {"component enabled", [&] { child.SetEnabled(true); }, {"C:OnEnable"}},
      {"child moved under an inactive parent",
       [&] {
         off = &Add("Off");
         off->gameObject().SetActive(false);
         // Drops the entries from creating and deactivating Off, so that only the effect of the
         // move is compared.
         TakeLog();
         c.transform().SetParent(&off->transform());
       },
       {"C:OnDisable"}},
      {"created under it", [&] { Add("G", &c.transform()); }, {}},
      {"the inactive parent on",
       [&] { off->gameObject().SetActive(true); },
       {"Off:OnEnable", "C:OnEnable", "G:Awake", "G:OnEnable"}},
      {"moved out to the root", [&] { c.transform().SetParent(nullptr); }, {}},
      {"its old parent off", [&] { off->gameObject().SetActive(false); }, {"Off:OnDisable"}},
  };
  // In the step that turns Off on, C has been awake before and gets OnEnable only, while G,
  // created under an inactive parent, gets its first Awake. An empty expected list means the step
  // must log nothing.
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(TakeLog(), s.expected) << s.what;
  }
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrame) {
  Recorder& victim = Add("Victim");
  Add("VictimChild", &victim.transform());
  Recorder& killer = Add("Killer");
  Recorder& watcher = Add("Watcher");
  Ref<GameObject> victimRef = &victim.gameObject();
  Ref<Recorder> componentRef = &victim;
  w.Frame();
  TakeLog();

  // These start out opposite to the expected values, so the checks fail if a hook never runs.
  bool refAliveAfterDestroy = false, refAliveLater = false;
  killer.onUpdate = [&](Recorder& r) {
    r.world().Destroy(*victimRef);
    refAliveAfterDestroy = static_cast<bool>(victimRef) && componentRef.get() != nullptr;
  };
  watcher.onLateUpdate = [&](Recorder&) { refAliveLater = static_cast<bool>(victimRef); };
  w.Frame();
  EXPECT_TRUE(refAliveAfterDestroy) << "a Ref reads the object until the end of the frame";
  EXPECT_TRUE(refAliveLater);
  const Log log = TakeLog();
  // Updates of this frame come first in the log. Of the last four entries the child's come before
  // its parent's, and each object is disabled before it is destroyed.
  const Log tail(log.end() - 4, log.end());
  EXPECT_EQ(tail, (Log{"VictimChild:OnDisable", "VictimChild:OnDestroy", "Victim:OnDisable", "Victim:OnDestroy"}))
      << "OnDisable and OnDestroy come last in the frame";
  EXPECT_FALSE(victimRef) << "empty after the frame";
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(w.world->FindByPath("Victim"), nullptr);

  // A component alone goes the same way; its object stays.
  Ref<Recorder> watcherRef = &watcher;
  w.world->Destroy(watcher);
  EXPECT_TRUE(watcherRef);
  w.Frame();
  EXPECT_FALSE(watcherRef);
  ASSERT_NE(w.world->FindByPath("Watcher"), nullptr);
  EXPECT_EQ(w.world->FindByPath("Watcher")->GetComponent<Recorder>(), nullptr);
}

// Frames nobody draws never prepare the picture; a drawn one prepares every active and enabled
// component that enlisted for it, in creation order, however it was switched on or off since.
TEST_F(LifecycleTest, PrepareToDrawRunsOnlyWhenAFrameIsDrawnForActiveEnabledEnlistedComponents) {
  World& world = *w.world;
  auto drawn = [&](const std::string& name, Transform* parent = nullptr) -> DrawnRecorder& {
    return world.CreateObject(name, parent).AddComponent<DrawnRecorder>();
  };
  DrawnRecorder& first = drawn("First");
  GameObject& shelf = world.CreateObject("Shelf");
  DrawnRecorder& shelved = drawn("Shelved", &shelf.transform());
  DrawnRecorder& last = drawn("Last");
  shelf.SetActive(false);
  last.SetEnabled(false);
  w.Frames(3);
  auto prepared = [&] {
    Log log;
    for (const std::string& line : TakeLog())
      if (line.ends_with(":PrepareToDraw")) log.push_back(line);
    return log;
  };
  EXPECT_EQ(prepared(), Log{}) << "headless frames";

  const struct {
    const char* what;
    std::function<void()> act;
    Log expected;
  } steps[] = {
      {"drawn", [] {}, {"First:PrepareToDraw"}},
      {"the shelf on, the last enabled",
       [&] {
         shelf.SetActive(true);
         last.SetEnabled(true);
       },
       {"First:PrepareToDraw", "Shelved:PrepareToDraw", "Last:PrepareToDraw"}},
      {"the first disabled, the shelved one destroyed (not yet gone)",
       [&] {
         first.SetEnabled(false);
         // The destroyed component still exists until a frame ends, yet it must already be passed
         // over.
         world.Destroy(shelved);
       },
       {"Last:PrepareToDraw"}},
      {"a frame later, the first enabled again",
       [&] {
         // This frame completes the removal. First then returns to the front of the order, not to
         // the end, though it was enabled last.
         w.Frame();
         first.SetEnabled(true);
       },
       {"First:PrepareToDraw", "Last:PrepareToDraw"}},
  };
  for (const auto& s : steps) {
    s.act();
    // Throws away what the step itself logged; PrepareToDraw is then called directly, without
    // running a frame.
    prepared();
    world.PrepareToDraw();
    EXPECT_EQ(prepared(), s.expected) << s.what;
  }
}

TEST_F(LifecycleTest, FixedStepsAt50HzFromTheAccumulator) {
  struct Case {
    const char* what;
    int frames;
    double frameSeconds;
    float timeScale;
    // Fixed steps are 0.02 s apart. Each case covers 1 s of clock time, so a scale of 1 gives 1 /
    // 0.02 = 50 steps and 0.5 gives 25. The single long frame stops at 16 steps, or 0.32 s,
    // because its delta is capped.
    int expectedSteps;
  };
  const Case cases[] = {
      {"60 frames of 1/60 s", 60, 1.0 / 60.0, 1.f, 50},
      {"120 frames of 1/120 s", 120, 1.0 / 120.0, 1.f, 50},
      {"one frame of 1 s, capped at the maximum delta", 1, 1.0, 1.f, 16},
      {"time scale 0.5", 60, 1.0 / 60.0, 0.5f, 25},
      {"time scale 0", 60, 1.0 / 60.0, 0.f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TestWorld fresh;
    fresh.world->CreateObject("R").AddComponent<Recorder>();
    fresh.world->time().timeScale = c.timeScale;
    // RunFrame takes the clock time, not a delta, so this call sets the starting point.
    fresh.world->RunFrame(0.0);  // the first frame has no delta
    gFixedSteps = 0;
    for (int k = 1; k <= c.frames; ++k) fresh.world->RunFrame(k * c.frameSeconds);
    EXPECT_EQ(gFixedSteps, c.expectedSteps);
  }
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneAtTheEndOfTheFrame) {
  w.WriteContent("Scenes/First", R"({"objects": [
    {"name": "Old", "components": [{"type": "Recorder"}]},
    {"name": "Kept", "children": [{"name": "KeptChild", "components": [{"type": "Recorder"}]}]}
  ]})");
  w.WriteContent("Scenes/Second", R"({"objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})");
  SceneManager& scenes = w.world->scenes();
  scenes.SetSceneList({"First", "Second"});
  scenes.LoadNow(0);
  w.world->KeepAcrossLoads(*w.world->FindByPath("Kept/KeptChild"));  // keeps its whole root
  Ref<GameObject> old = w.world->FindByPath("Old");
  w.Frame();
  TakeLog();

  bool oldDuringFrame = false, newDuringFrame = true;
  Get("Old").onUpdate = [&](Recorder&) { EXPECT_TRUE(scenes.LoadScene("Second")); };
  Get("Kept/KeptChild").onLateUpdate = [&](Recorder& r) {
    oldDuringFrame = r.world().FindByPath("Old") != nullptr;
    newDuringFrame = r.world().FindByPath("New") != nullptr;
  };
  w.Frame();
  EXPECT_TRUE(oldDuringFrame);
  EXPECT_FALSE(newDuringFrame);
  EXPECT_FALSE(old) << "the old scene is gone after the frame";
  EXPECT_NE(w.world->FindByPath("Kept/KeptChild"), nullptr);
  ASSERT_NE(w.world->FindByPath("New"), nullptr);
  EXPECT_EQ(scenes.activeName(), "Second");
  const Log log = TakeLog();
  const Log tail(log.end() - 4, log.end());
  // The old scene is torn down before the new one is built. KeptChild has no entry among these
  // four, since the load neither disables nor enables a kept object.
  EXPECT_EQ(tail, (Log{"Old:OnDisable", "Old:OnDestroy", "New:Awake", "New:OnEnable"}));

  w.Frame();
  // KeptChild has started long before, so it only updates; being older, it comes before New.
  EXPECT_EQ(TakeLog(), (Log{"New:Start", "KeptChild:Update", "New:Update"}));
}

}  // namespace
}  // namespace engine
