/*
 * Follows a pickup from its collection to the icon that lands on its counter, and checks the
 * manager that serves it. The fixture builds camera, canvas, counters and icon templates; a test
 * adds a manager, runs a frame so that it can set itself up, then collects resources. Each icon in
 * flight is a child of the counter it flies to, so the tests count a counter's live children to
 * see which flights are under way. Log lines are gathered in a list, where the set-up checks are
 * read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiLayout.h"
#include "game/GameComponents.h"
#include "game/effects/GameResource.h"
#include "game/effects/ResourceManager.h"

namespace game {
namespace {

using Type = ResourceManager::ResourseType;

// A 540 × 960 screen seen by a camera looking straight down at the ground, a
// canvas of 1080 × 1920 units with a coin and a cube counter in its top
// corners, and the two flying icon templates.
class ResourceManagerTest : public ::testing::Test {
 protected:
  ResourceManagerTest() {
    engine::RegisterEngineComponents(w.registry);
    RegisterGameComponents(w.registry);
    input.SetScreenSize(540, 960);
    w.world->services().input = &input;
    // The listener holds this fixture's address and is set on the log as a whole, so the
    // destructor has to take it off before the fixture goes.
    engine::Log::SetListener([this](std::string_view line) { logs.emplace_back(line); });
    engine::GameObject& eye = w.world->CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0.f, 10.f, 0.f});
    eye.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    camera = &eye.AddComponent<engine::Camera>();
    camera->orthographicSize = 5.f;
    canvas = &w.world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Twice the screen's 540 × 960 in both directions, so one canvas unit is half a pixel.
    canvas->AddComponent<engine::CanvasScaler>().referenceResolution = {1080.f, 1920.f};
    coinsIcon = &Counter("Coins", {1.f, 1.f}, {-100.f, -100.f});
    cubeIcon = &Counter("Cubes", {0.f, 1.f}, {100.f, -100.f});
    // The coin template keeps an offset of its own, which the flight keeps until it starts.
    w.WriteContent("UI/FlyingCoin", R"({"objects": [{"name": "FlyingCoin", "components": [
      {"type": "RectTransform", "anchoredPosition": [20, -10], "sizeDelta": [64, 64]}]}]})");
    // No offset here, unlike the coin, so the start position is tested both with and without one.
    w.WriteContent("UI/FlyingCube", R"({"objects": [{"name": "FlyingCube", "components": [
      {"type": "RectTransform", "sizeDelta": [64, 64]}]}]})");
  }
  ~ResourceManagerTest() override { engine::Log::SetListener(nullptr); }

  // Both anchors sit on the same corner, so the position given is an offset from that corner.
  engine::RectTransform& Counter(const char* name, glm::vec2 corner, glm::vec2 at) {
    engine::GameObject& o = w.world->CreateObject(name, &canvas->transform());
    auto& r = o.AddComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = corner;
    r.anchoredPosition = at;
    r.sizeDelta = {56.f, 56.f};
    return r;
  }
  // The fields are filled in before the next frame, when the manager checks its set-up. A test
  // that wants other settings must change them before it runs that frame.
  ResourceManager& Manager(const char* name = "ResourceManager") {
    auto& m = w.world->CreateObject(name).AddComponent<ResourceManager>();
    m.targetCanvas = &canvas->transform();
    m.coinsIcon = coinsIcon;
    m.cubeIcon = cubeIcon;
    m.coinAnimatedPrefab = "UI/FlyingCoin";
    m.cubeAnimatedPrefab = "UI/FlyingCube";
    return m;
  }
  // Unless it is a dummy, the resource is destroyed half a second after its collection, and the
  // reference returned here must not be used beyond that.
  GameResource& Resource(Type type, glm::vec3 at, bool dummy = false) {
    engine::GameObject& o = w.world->CreateObject(type == Type::Coin ? "Coin" : "Cube");
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<GameResource>();
    r.resourseType = type;
    r.isDummy = dummy;
    return r;
  }
  // The ground point seen at a screen pixel.
  glm::vec3 GroundAt(glm::vec2 pixel) const {
    // Solves origin.y + t * direction.y = 0 for t: from a height of 10 straight down, t = 10 / 1 =
    // 10. The ray has to point downwards; a level one would divide by zero.
    const engine::Ray ray = camera->ScreenPointToRay(pixel);
    return ray.GetPoint(ray.origin.y / -ray.direction.y);
  }
  // Where an element is drawn, in screen pixels.
  glm::vec2 DrawnCentre(const engine::GameObject& object) const {
    // Lays the UI out anew on each call, so the result reflects positions changed since the last
    // frame.
    for (const engine::UiNode& node : engine::UiLayout::Collect(*w.world, {540.f, 960.f}))
      if (node.object == &object) return node.ScreenRect().center();
    // Records a failure without stopping the test; the caller goes on with a zero point.
    ADD_FAILURE() << object.name << " is not laid out";
    return {};
  }
  // The index runs over the children including destroyed ones still in the list, and the result is
  // null for such a child or for an index past the end.
  static engine::RectTransform* Flying(const engine::RectTransform& icon, int index = 0) {
    const auto& children = icon.transform().children();
    return index < static_cast<int>(children.size()) && !children[index]->gameObject().isDestroyed()
               ? children[index]->gameObject().GetComponent<engine::RectTransform>()
               : nullptr;
  }
  static int FlyingCount(const engine::RectTransform& icon) {
    int n = 0;
    // Destroyed children can still be in the list, so they are skipped instead of taking the
    // list's size.
    for (const engine::Transform* t : icon.transform().children()) n += !t->gameObject().isDestroyed();
    return n;
  }

  testutil::TestWorld w;
  engine::Input input;
  std::vector<std::string> logs;
  engine::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::RectTransform* coinsIcon = nullptr;
  engine::RectTransform* cubeIcon = nullptr;
};

TEST_F(ResourceManagerTest, ACollectedResourceFliesOneIconAndGoesHalfASecondLaterUnlessADummy) {
  Manager();
  w.Frame();
  GameResource& coin = Resource(Type::Coin, {});
  // Unlike the plain reference, this one can be asked after the object is gone, when it turns
  // false.
  const engine::Ref<engine::GameObject> coinObject = &coin.gameObject();
  coin.CollectResource();
  EXPECT_EQ(FlyingCount(*coinsIcon), 1);
  w.Frames(29);
  EXPECT_TRUE(coinObject) << "still there at 0.48 s";
  w.Frame();
  EXPECT_FALSE(coinObject) << "gone at 0.5 s";

  GameResource& dummy = Resource(Type::Coin, {1.f, 0.f, 1.f}, /*dummy=*/true);
  // No frame runs between the three calls, so none of the icons has landed when they are counted.
  for (int i = 0; i < 3; ++i) dummy.CollectResource();
  EXPECT_EQ(FlyingCount(*coinsIcon), 3) << "each collection flies its own icon";
  w.Frames(60);
  EXPECT_FALSE(dummy.isDestroyed()) << "a dummy stays";
  dummy.CollectResource();
  EXPECT_EQ(FlyingCount(*coinsIcon), 1) << "and can be collected again";
}

TEST_F(ResourceManagerTest, TheIconStartsOverTheResourceOnScreen) {
  Manager();
  w.Frame();
  const struct {
    const char* where;
    glm::vec2 pixel;
  } kSpots[] = {{"centre", {270.f, 480.f}}, {"bottom-left corner", {0.f, 0.f}}, {"upper right", {400.f, 900.f}}};
  for (const auto& spot : kSpots) {
    SCOPED_TRACE(spot.where);
    for (Type type : {Type::Coin, Type::Cube}) {
      // A dummy stays in the world, and as no frame runs in this test the icons of earlier spots
      // stay as well.
      GameResource& r = Resource(type, GroundAt(spot.pixel), /*dummy=*/true);
      r.CollectResource();
      const engine::RectTransform& icon = type == Type::Coin ? *coinsIcon : *cubeIcon;
      // The newest icon is the last child. Counting live icons gives its index just because none
      // has landed yet: at the third spot three are live and the index is 2.
      const engine::RectTransform* flying = Flying(icon, FlyingCount(icon) - 1);
      ASSERT_NE(flying, nullptr);
      // The coin template's own offset is in canvas units, half a pixel each here.
      const glm::vec2 offset = type == Type::Coin ? glm::vec2(10.f, -5.f) : glm::vec2(0.f);
      const glm::vec2 drawn = DrawnCentre(flying->gameObject());
      EXPECT_NEAR(drawn.x, spot.pixel.x + offset.x, 0.01f);
      EXPECT_NEAR(drawn.y, spot.pixel.y + offset.y, 0.01f);
      EXPECT_EQ(flying->anchorMin, glm::vec2(0.5f)) << "anchored at the counter's centre";
    }
  }
}

TEST_F(ResourceManagerTest, TheIconReachesItsCounterInATenthOfASecondThenTheCounterShakesBackToScaleOne) {
  Manager();
  w.Frame();
  Resource(Type::Coin, GroundAt({0.f, 0.f})).CollectResource();
  engine::RectTransform* flying = Flying(*coinsIcon);
  ASSERT_NE(flying, nullptr);
  // Measured from the counter's centre, where the icon is anchored, so the flight ends at zero.
  const glm::vec2 start = flying->anchoredPosition;
  // A long flight is needed for the 0.01 tolerance at half time to mean anything.
  ASSERT_GT(glm::length(start), 100.f);
  w.Frames(3);  // half the flight
  // Three of six frames are half the time, and 0.5 squared is 0.25 of the way, so 0.75 of the
  // start offset is left. At an even speed it would be 0.5.
  EXPECT_NEAR(glm::distance(flying->anchoredPosition, start * 0.75f), 0.f, 0.01f)
      << "a quarter of the way: speeding up";
  w.Frames(3);
  EXPECT_EQ(FlyingCount(*coinsIcon), 0) << "arrived and removed";
  w.Frames(2);
  EXPECT_GT(glm::distance(coinsIcon->transform().localScale(), glm::vec3(1.f)), 0.01f) << "the counter shakes";
  // Six frames after the landing the shake is over, and the scale must be exactly one, not merely
  // close.
  w.Frames(4);
  EXPECT_EQ(coinsIcon->transform().localScale(), glm::vec3(1.f));

  // Shakes that overlap each end at scale one too.
  for (int i = 0; i < 3; ++i) {
    // Collected two frames apart, the icons also land two frames apart, so a new shake starts
    // before the last has run out. One that took the scale of that moment as its rest would leave
    // the counter at the wrong size.
    Resource(Type::Coin, GroundAt({100.f + 50.f * i, 200.f})).CollectResource();
    w.Frames(2);
  }
  w.Frames(20);
  EXPECT_EQ(coinsIcon->transform().localScale(), glm::vec3(1.f));
}

TEST_F(ResourceManagerTest, EachKindFliesToItsOwnCounterAndChangesNoCount) {
  ResourceManager& manager = Manager();
  w.Frame();
  const struct {
    Type type;
    const engine::RectTransform* to;
    const engine::RectTransform* notTo;
  } kKinds[] = {{Type::Cube, cubeIcon, coinsIcon}, {Type::Coin, coinsIcon, cubeIcon}};
  for (const auto& k : kKinds) {
    Resource(k.type, {}).CollectResource();
    EXPECT_EQ(FlyingCount(*k.to), 1);
    EXPECT_EQ(FlyingCount(*k.notTo), 0);
    // Longer than the six frames of a flight, so the first kind's icon is gone before the second
    // is counted.
    w.Frames(10);
  }
  EXPECT_EQ(ResourceManager::coins, 0);
  EXPECT_EQ(ResourceManager::cubes, 0);
  EXPECT_TRUE(manager.enabled());
  // The message is built just on failure, when there is a first line to show; on an empty list
  // front() would be invalid.
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(ResourceManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  ResourceManager& first = Manager("First");
  ResourceManager& second = Manager("Second");
  second.coinsIcon = cubeIcon;  // a flight through the second would land on the cube counter
  // Taken before the frame, as the reference to the second manager is no longer valid after it.
  const engine::Ref<engine::GameObject> secondObject = &second.gameObject();
  w.Frame();
  EXPECT_FALSE(secondObject) << "removed at creation";
  EXPECT_EQ(ResourceManager::instance.get(), &first);
  Resource(Type::Coin, {}).CollectResource();
  EXPECT_EQ(FlyingCount(*coinsIcon), 1);
  EXPECT_EQ(FlyingCount(*cubeIcon), 0);
}

TEST_F(ResourceManagerTest, ATapIn2DModeCollectsTheRememberedResource) {
  ResourceManager& manager = Manager();
  manager.detectionMode = ResourceManager::DetectionMode::Detect2D;
  w.Frame();
  // A dummy, so that the same resource can be collected again in later rows.
  manager.gameResource = &Resource(Type::Cube, {}, /*dummy=*/true);
  const struct {
    const char* what;
    bool touching, useTouch;
    int condition;
    int flights;
  } kTaps[] = {
      {"no touch", false, true, 0, 0},
      {"a touch", true, true, 0, 1},
      {"touch not allowed", true, false, 0, 0},
      {"the mouse path, touch or not", false, false, 1, 1},
  };
  for (const auto& tap : kTaps) {
    SCOPED_TRACE(tap.what);
    if (tap.touching) input.Press({100.f, 100.f});
    manager.useTouch = tap.useTouch;
    // Tells whether there is a touch, allowed or not: in the third row it is true although
    // useTouch is off.
    EXPECT_EQ(manager.TouchDetected(), tap.touching);
    // Condition 0 needs both a touch and useTouch; condition 1 collects in the last row with
    // neither.
    manager.DetectInput(tap.condition);
    EXPECT_EQ(FlyingCount(*cubeIcon), tap.flights);
    // Ends the touch and the input frame, and the 20 frames after that let the icon land, so the
    // next row starts from no touch and no flights.
    input.Release();
    input.EndFrame();
    w.Frames(20);
  }
}

TEST_F(ResourceManagerTest, TheFirstFrameChecksTheSetUpAndLogsTheFirstProblem) {
  // The rows also fix the order of the checks, since some have several problems but expect one
  // message. The row without a camera has no input either and reports the camera; the row without
  // input is also 2D in perspective and reports the input. The projection matters in 2D mode only,
  // as the last row shows.
  const struct {
    const char* what;
    bool cameraTagged, useMouse, useTouch, orthographic;
    ResourceManager::DetectionMode mode;
    const char* message;  // none: fine
  } kCases[] = {
      {"fine", true, true, false, true, ResourceManager::DetectionMode::Detect3D, nullptr},
      {"no camera", false, false, false, true, ResourceManager::DetectionMode::Detect2D, "Main Camera Not Found;"},
      {"no input", true, false, false, false, ResourceManager::DetectionMode::Detect2D,
       "no mouse and touch inputs are Disable"},
      {"2D in perspective", true, false, true, false, ResourceManager::DetectionMode::Detect2D,
       "for 2d mode camera projectile mode should be orthographic mode"},
      {"3D in perspective", true, true, true, false, ResourceManager::DetectionMode::Detect3D, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    logs.clear();
    camera->gameObject().tag = c.cameraTagged ? "MainCamera" : "Untagged";
    camera->orthographic = c.orthographic;
    ResourceManager& m = Manager();
    m.useMouse = c.useMouse;
    m.useTouch = c.useTouch;
    m.detectionMode = c.mode;
    w.Frame();
    EXPECT_EQ(m.enabled(), c.message == nullptr);
    ASSERT_EQ(logs.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(logs[0], c.message);
    }
    if (c.cameraTagged) {
      EXPECT_EQ(m.targetCamera.get(), camera) << "the main camera, taken on the first frame";
      Resource(Type::Cube, {}).CollectResource();
      EXPECT_EQ(FlyingCount(*cubeIcon), 1) << "pickups work even when disabled";
    }
    // Removed at once, because a manager still in place would make the next row's manager a second
    // one, which removes itself.
    w.world->DestroyImmediate(m.gameObject());
    w.Frames(20);
  }
}

}  // namespace
}  // namespace game
