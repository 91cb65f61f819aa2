/*
 * Checks which button a press and release reach, and which presses are kept from gameplay. The
 * interface input runs at the start of a frame and claims presses that land on it; PointerProbe
 * then reads the same Input in its Update and counts what is left. Tests place elements with the
 * UiFixture helpers, drive Input directly or through Click, and compare click counters with the
 * probe's. Each input step needs a Frame before its effect can be read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"

namespace {

// What gameplay sees of the pointer, recorded in its Update.
class PointerProbe : public engine::Component {
  SINKHOLE_COMPONENT(PointerProbe)
 public:
  // Numbers of frames in which Update saw the button go down, be held or go up. They run on
  // through a whole test, so loops compare against a value saved beforehand.
  int downs = 0, helds = 0, ups = 0;
  void Update() override {
    const engine::Input& in = *world().services().input;
    downs += in.GetMouseButtonDown(0);
    helds += in.GetMouseButton(0);
    ups += in.GetMouseButtonUp(0);
  }
  // Empty because the probe is added in code and has nothing to set from content.
  static void Describe(engine::ComponentTypeBuilder<PointerProbe>&) {}
};

class UiInputTest : public UiFixture {
 protected:
  // The base class is built first, so the world already exists here. The world owns the probe; the
  // reference stays good as long as the Gameplay object is not destroyed.
  UiInputTest() : probe(world.CreateObject("Gameplay").AddComponent<PointerProbe>()) {}
  PointerProbe& probe;
};

TEST_F(UiInputTest, TopmostButtonTakesTheClick) {
  engine::GameObject& lower = MakeCanvas("Lower", 0);
  engine::GameObject& upper = MakeCanvas("Upper", 1);  // created later, also sorted higher
  engine::GameObject& back = MakeCanvas("Back", -1);   // created last, sorted lowest
  int a = 0, b = 0, c = 0, d = 0;
  MakeButton(lower, "A", {100, 100}, {200, 200}, a);
  MakeButton(lower, "B", {150, 150}, {200, 200}, b);  // later sibling, drawn over A
  MakeButton(upper, "C", {400, 400}, {100, 100}, c);
  // D covers 380 to 480 and C covers 400 to 500 on both axes, so (410, 410) lies in both and (385,
  // 385) in D alone. Back was created last, so going by creation order instead of sorting order
  // would give D the shared point.
  MakeButton(back, "D", {380, 380}, {100, 100}, d);  // under C and under nothing else

  Click({160, 160});  // A and B overlap here
  Click({120, 120});  // only A
  Click({410, 410});  // C over D
  Click({385, 385});  // only D
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(probe.downs, 0);  // every press landed on the interface
}

TEST_F(UiInputTest, PressOnButtonIsHiddenFromGameplayAndOthersAreNot) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  MakeButton(canvas, "Button", {0, 0}, {100, 100}, clicks);
  engine::GameObject& panel = MakeElement(canvas, "Panel", {200, 0}, {100, 100});
  panel.AddComponent<engine::Image>();  // a raycast target: blocks without clicking
  engine::GameObject& decoration = MakeElement(canvas, "Decoration", {400, 0}, {100, 100});
  decoration.AddComponent<engine::Image>().raycastTarget = false;

  const struct {
    glm::vec2 at;
    // How much `downs` must grow: 0 if the interface takes the press, 1 if it passes through. The
    // four points are the button, the blocking panel, the decoration that is no raycast target,
    // and empty screen.
    int seenByGameplay;
  } kPresses[] = {{{50, 50}, 0}, {{250, 50}, 0}, {{450, 50}, 1}, {{300, 500}, 1}};
  for (const auto& p : kPresses) {
    const int before = probe.downs;
    input.Press(p.at);
    Frame();
    input.Move(p.at + glm::vec2(5, 5));  // dragging from a button does not steer either
    Frame();
    input.Release();
    Frame();
    EXPECT_EQ(probe.downs - before, p.seenByGameplay) << p.at.x;
  }
  EXPECT_EQ(probe.helds, 4);  // the two presses gameplay saw, held for two frames each
  EXPECT_EQ(probe.ups, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  int a = 0, b = 0;
  MakeButton(canvas, "A", {0, 0}, {100, 100}, a);
  MakeButton(canvas, "B", {200, 0}, {100, 100}, b);

  input.Press({50, 50});
  Frame();
  // The pointer moves to B and is released within the same frame, so neither A, where the press
  // began, nor B, where it ended, may click.
  input.Move({250, 50});
  input.Release();
  Frame();
  EXPECT_EQ(a + b, 0);

  input.Press({250, 50});  // press and release within one frame still click
  input.Release();
  Frame();
  EXPECT_EQ(b, 1);
}

TEST_F(UiInputTest, DisabledOrInactiveButtonsDoNotClick) {
  const struct {
    const char* what;
    void (*disable)(engine::Button&);
    // True where the button's image stays active and still takes the press; false where the object
    // is inactive and the press falls through to gameplay.
    bool blocksGameplay;
  } kCases[] = {
      {"not interactable", [](engine::Button& b) { b.interactable = false; }, true},
      {"component disabled", [](engine::Button& b) { b.SetEnabled(false); }, true},  // its image still blocks
      {"object inactive", [](engine::Button& b) { b.gameObject().SetActive(false); }, false},
      {"parent inactive", [](engine::Button& b) { b.transform().parent()->gameObject().SetActive(false); }, false},
  };
  for (const auto& c : kCases) {
    engine::GameObject& canvas = MakeCanvas(std::string("Canvas ") + c.what);
    engine::GameObject& group = MakeElement(canvas, "Group", {0, 0}, {540, 960});
    int clicks = 0;
    engine::Button& button = MakeButton(group, "Button", {0, 0}, {100, 100}, clicks);
    // Applied after the button is fully built, so the case tests switching off a button that would
    // otherwise click.
    c.disable(button);
    const int before = probe.downs;
    Click({50, 50});
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(probe.downs - before, c.blocksGameplay ? 0 : 1) << c.what;
    // Removed at once, because the next case clicks the same point and a leftover image would
    // block it.
    world.DestroyImmediate(canvas);
  }
}

TEST_F(UiInputTest, ButtonTurnedOffWhileHeldDoesNotClick) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  engine::Button& button = MakeButton(canvas, "Button", {0, 0}, {100, 100}, clicks);
  input.Press({50, 50});
  Frame();
  EXPECT_TRUE(button.isPressed());
  button.interactable = false;
  // This frame lets the interface see the button switched off and drop the press. Without it the
  // change would be undone before anyone noticed, and the release would click.
  Frame();
  button.interactable = true;
  input.Release();
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isPressed());
}

TEST_F(UiInputTest, ChildWithoutButtonPassesItsHitToTheButtonAbove) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  engine::Button& button = MakeButton(canvas, "Button", {0, 0}, {200, 100}, clicks);
  MakeElement(button.gameObject(), "Icon", {10, 10}, {50, 50}).AddComponent<engine::Image>();
  // The point lies inside Icon, which covers 10 to 60 on both axes. The hit keeps the two apart:
  // `object` is the topmost element, `button` the one that will be clicked.
  const auto hit = engine::RaycastUi(engine::UiLayout::Collect(world, {540, 960}), {20, 20});
  EXPECT_EQ(hit.object->name, "Icon");
  EXPECT_EQ(hit.button, &button);
  Click({20, 20});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, CanvasScalerMapsCanvasUnitsToPixels) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};  // a 540 × 960 screen: half a pixel per unit
  int clicks = 0;
  MakeButton(canvas, "Button", {800, 0}, {200, 200}, clicks);
  Click({350, 50});  // 700 units: left of it
  Click({450, 50});  // 900 units
  EXPECT_EQ(clicks, 1);
  // Centres come back in screen pixels, ready to be tapped: (800 + 100) × 0.5 = 450 across and (0
  // + 100) × 0.5 = 50 up.
  EXPECT_EQ(ui.FindButtonCentres("Button"), std::vector<glm::vec2>{glm::vec2(450, 50)});
}

}  // namespace
