#include <gtest/gtest.h>

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestWorld.h"
#include "game/core/AbstractSingleton.h"

namespace game {
namespace {

// A minimal singleton: the label, settable from content, tells instances apart, and starts shows
// whether Start ran exactly once.
class Service : public AbstractSingleton<Service> {
  SINKHOLE_COMPONENT(Service)
 public:
  std::string label;
  int starts = 0;
  void Start() override { ++starts; }
  static void Describe(engine::ComponentTypeBuilder<Service>& t) { t.Field("label", &Service::label); }
};

// Asks for the service in its Awake, before a later object's service has woken.
class EarlyAsker : public engine::Component {
  SINKHOLE_COMPONENT(EarlyAsker)
 public:
  Service* found = nullptr;
  void Awake() override { found = Service::Instance(); }
  static void Describe(engine::ComponentTypeBuilder<EarlyAsker>&) {}
};

// Asks for the service while its own scene goes away, as a component that stops a sound would.
class Leaver : public engine::Component {
  SINKHOLE_COMPONENT(Leaver)
 public:
  void OnDisable() override { Service::Instance(); }
  static void Describe(engine::ComponentTypeBuilder<Leaver>&) {}
};

class SingletonTest : public ::testing::Test {
 protected:
  // The types must be registered before content is instantiated, as the JSON refers to them by
  // name.
  SingletonTest() {
    w.registry.Add<Service>();
    w.registry.Add<Leaver>();
    w.registry.Add<EarlyAsker>();
  }
  // Looks at root objects and skips those already marked destroyed, so one that merely waits for
  // the end of the frame is not counted.
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* root : w.world->RootObjects()) n += root->name == name && !root->isDestroyed();
    return n;
  }
  testutil::TestWorld w;
};

TEST_F(SingletonTest, InstanceWithNoneCreatesAnObjectNamedAfterTheType) {
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name, "Service");
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(Service::Registered(), s);
  EXPECT_EQ(CountNamed("Service"), 1);
  w.Frame();
  EXPECT_EQ(s->starts, 1) << "an ordinary component of the scene";

  // The stand-in gives way to a configured one that wakes later.
  engine::Ref<Service> standIn = s;
  w.WriteContent("T", R"({"objects": [{"name": "Configured", "components": [{"type": "Service", "label": "c"}]}]})");
  w.resources->Instantiate(*w.world, "T");
  ASSERT_NE(Service::Instance(), nullptr);
  EXPECT_EQ(Service::Instance()->label, "c");
  w.Frame();
  EXPECT_FALSE(standIn);
  ASSERT_NE(w.world->FindByPath("Configured"), nullptr);
  EXPECT_EQ(Service::Instance()->starts, 1);
}

TEST_F(SingletonTest, InstanceFindsAnExistingActiveOne) {
  engine::GameObject& off = w.world->CreateObject("Off");
  off.SetActive(false);
  off.AddComponent<Service>();  // asleep: not registered, not found
  Service& held = w.world->CreateObject("Holder").AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), &held);
  EXPECT_EQ(CountNamed("Service"), 0);
}

TEST_F(SingletonTest, AnAwakeFindsTheServiceOfALaterObjectOfItsTemplate) {
  w.WriteContent("T", R"({"objects": [
    {"name": "Asker", "components": [{"type": "EarlyAsker"}]},
    {"name": "Holder", "components": [{"type": "Service", "label": "held"}]}
  ]})");
  // Awake runs inside this call, so the asker's result can be read without running a frame.
  w.resources->Instantiate(*w.world, "T");
  EarlyAsker* asker = w.world->FindByPath("Asker")->GetComponent<EarlyAsker>();
  ASSERT_NE(asker->found, nullptr);
  EXPECT_EQ(asker->found->label, "held");
  w.Frame();
  ASSERT_NE(w.world->FindByPath("Holder"), nullptr) << "the found one does not count as a duplicate of itself";
  EXPECT_EQ(Service::Instance(), asker->found);
  EXPECT_EQ(CountNamed("Service"), 0);
}

TEST_F(SingletonTest, SecondInOneSceneDestroysItsOwnObject) {
  w.WriteContent("T", R"({"objects": [
    {"name": "First", "components": [{"type": "Service", "label": "first"}]},
    {"name": "Second", "components": [{"type": "Service", "label": "second"}], "children": [{"name": "Kid"}]}
  ]})");
  auto roots = w.resources->Instantiate(*w.world, "T");
  ASSERT_EQ(roots.size(), 2u);
  // Roots come in the order of the template. The reference still reaches the second object now,
  // while its destruction is pending, and becomes false after the frame.
  engine::Ref<engine::GameObject> second = roots[1];
  EXPECT_TRUE(second->isDestroyed()) << "queued by its own Awake";
  ASSERT_NE(Service::Instance(), nullptr);
  EXPECT_EQ(Service::Instance()->label, "first");
  w.Frame();
  EXPECT_FALSE(second);
  ASSERT_NE(w.world->FindByPath("First"), nullptr);
  EXPECT_EQ(Service::Instance()->label, "first");
  EXPECT_EQ(Service::Instance()->starts, 1);
}

TEST_F(SingletonTest, AfterASceneReloadInstanceIsTheNewScenesComponent) {
  struct Case {
    const char* what;
    const char* scene;
  };
  const Case cases[] = {
      {"plain scene", R"({"objects": [{"name": "Holder", "components": [{"type": "Service", "label": "scene"}]}]})"},
      {"a component asks for the service while the scene goes",
       R"({"objects": [{"name": "Holder", "components": [{"type": "Service", "label": "scene"}]},
                       {"name": "Asker", "components": [{"type": "Leaver"}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each scene gets its own world, so nothing registered or created by the previous case can
    // affect it.
    testutil::TestWorld fresh;
    fresh.registry.Add<Service>();
    fresh.registry.Add<Leaver>();
    fresh.WriteContent("Scenes/Main", c.scene);
    engine::SceneManager& scenes = fresh.world->scenes();
    scenes.SetSceneList({"Main"});
    scenes.LoadNow(0);
    fresh.Frame();
    engine::Ref<Service> old = Service::Instance();
    ASSERT_TRUE(old);

    scenes.ReloadActiveScene();
    EXPECT_EQ(Service::Instance(), old.get()) << "the old scene is current until the end of the frame";
    // The old scene goes and the new one arrives during this frame.
    fresh.Frame();
    EXPECT_FALSE(old);
    Service* now = Service::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->isDestroyed());
    engine::GameObject* holder = fresh.world->FindByPath("Holder");
    ASSERT_NE(holder, nullptr) << "the new scene's service survived";
    EXPECT_EQ(now, holder->GetComponent<Service>());
    EXPECT_EQ(now->label, "scene");
    fresh.Frame();
    int named = 0;
    // Unlike CountNamed, this also counts objects marked destroyed. The extra frame above lets
    // pending destructions finish first.
    for (engine::GameObject* root : fresh.world->RootObjects()) named += root->name == "Service";
    EXPECT_EQ(named, 0) << "no stand-in is left over";
  }
}

}  // namespace
}  // namespace game
