/*
 * Checks two helpers that work on elements already placed in a canvas: one gives an element's
 * offset from its parent's pivot, the other moves it to a new parent without changing how it
 * looks. The canvas is 1080 × 1920 units on a 540 × 960 screen, so positions are in canvas units
 * while drawn rectangles are in pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/UiLayout.h"

namespace {

class RectPlacementTest : public UiFixture {
 protected:
  RectPlacementTest() {
    canvas = &MakeCanvas("Canvas");
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080.f, 1920.f};  // half a canvas unit per pixel on 540 × 960
  }
  // Both anchors sit on one point, so the element's size is exactly sizeDelta, whatever the
  // parent's size.
  engine::RectTransform& Element(engine::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                                 glm::vec2 at, glm::vec2 size, float scale = 1.f) {
    engine::GameObject& o = world.CreateObject(name, &parent.transform());
    o.transform().SetLocalScale({scale, scale, 1.f});
    auto& r = o.AddComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }
  // Where the element is drawn, in screen pixels.
  engine::UiRect Drawn(const engine::RectTransform& r) const {
    // Lays the world out afresh on each call, so changes made just before are seen.
    for (const engine::UiNode& node : engine::UiLayout::Collect(world, {540.f, 960.f}))
      if (node.object == &r.gameObject()) return node.ScreenRect();
    ADD_FAILURE() << "not laid out";
    return {};
  }
  engine::GameObject* canvas = nullptr;
};

TEST_F(RectPlacementTest, LocalPositionIsTheOffsetFromTheParentsPivot) {
  engine::RectTransform& flyer = Element(*canvas, "Flyer", {0.25f, 0.75f}, {0.5f, 0.5f}, {30.f, -10.f}, {64.f, 64.f});
  // The anchor is at (270, 1440) and the offset moves it to (300, 1430); from the canvas pivot at
  // its centre, (540, 960), that is (-240, 470).
  EXPECT_EQ(engine::LocalPosition(flyer, {540.f, 960.f}), glm::vec2(0.25f * 1080 + 30 - 540, 0.75f * 1920 - 10 - 960));
  engine::RectTransform& panel = Element(*canvas, "Panel", {1.f, 1.f}, {1.f, 1.f}, {-40.f, -60.f}, {300.f, 200.f});
  engine::RectTransform& corner =
      Element(panel.gameObject(), "Corner", {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
  // The panel's own offset of (-40, -60) cancels out: its bottom-left corner is one panel size
  // away from its pivot.
  EXPECT_EQ(engine::LocalPosition(corner, {540.f, 960.f}), glm::vec2(-300.f, -200.f))
      << "from the panel's top-right pivot";
}

TEST_F(RectPlacementTest, ReparentingKeepsWhereAndHowBigTheElementIsDrawn) {
  engine::RectTransform& panel = Element(*canvas, "Panel", {1.f, 1.f}, {1.f, 1.f}, {-40.f, -60.f}, {300.f, 200.f}, 2.f);
  engine::RectTransform& icon =
      Element(panel.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {10.f, 20.f}, {50.f, 50.f});
  engine::RectTransform& flyer = Element(*canvas, "Flyer", {0.25f, 0.75f}, {0.5f, 0.5f}, {30.f, -10.f}, {64.f, 64.f});
  // Has to be taken before the parent changes, as the reference for the comparison.
  const engine::UiRect before = Drawn(flyer);

  engine::SetParentKeepingPlacement(flyer, icon.transform(), {540.f, 960.f});
  EXPECT_EQ(flyer.transform().parent(), &icon.transform());
  const engine::UiRect after = Drawn(flyer);
  EXPECT_NEAR(after.center().x, before.center().x, 1e-3f);
  EXPECT_NEAR(after.center().y, before.center().y, 1e-3f);
  // Under the panel's scale of 2 the flyer must end up with half its former local scale; otherwise
  // it would be drawn at 64 pixels instead of 32.
  EXPECT_NEAR(after.size().x, before.size().x, 1e-3f) << "the panel's scale is undone";
  EXPECT_EQ(flyer.anchorMin, glm::vec2(0.25f, 0.75f)) << "anchors and size stay";
  EXPECT_EQ(flyer.sizeDelta, glm::vec2(64.f));

  // Anchored at the icon's centre, (0, 0) is the icon's centre.
  flyer.anchorMin = flyer.anchorMax = glm::vec2(0.5f);
  // Works because the flyer's pivot is its centre, so that centre lands on the anchor point. Its
  // adjusted scale stays.
  flyer.anchoredPosition = glm::vec2(0.f);
  EXPECT_NEAR(glm::distance(Drawn(flyer).center(), Drawn(icon).center()), 0.f, 1e-3f);
}

}  // namespace
