/*
 * Tests UI layout at two levels. A table drives the placement of a single rectangle inside a given
 * parent, and the fixture tests then collect whole canvases from a world to check nesting,
 * scaling, inactive objects and canvas order. Collected nodes are a snapshot, so the tests collect
 * again after changing an object.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace {

// One row: the five inputs of a RectTransform and the corners they should give, with y pointing
// up.
struct LayoutCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedMin, expectedMax;
};

// Parent rectangle: (100, 200) to (500, 1000), 400 × 800.
const LayoutCase kCases[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 575}, {350, 625}},
    {"centred, offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {100, 50}, {270, 545}, {370, 595}},
    {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {110, 950}, {190, 990}},
    {"top edge, pivot top centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -36}, {640, 88}, {-20, 876}, {620, 964}},
    {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {60, 60}, {470, 170}, {530, 230}},
    {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-14, -14}, {107, 207}, {493, 993}},
    {"stretched top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240}, {100, 760}, {500, 1000}},
    {"stretch, pivot off centre moves with offset", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {10, 0}, {105, 205}, {515, 605}},
};

TEST(RectTransformTest, PlacesRectanglesByAnchorsPivotAndSize) {
  const engine::UiRect parent{{100, 200}, {500, 1000}};
  for (const LayoutCase& c : kCases) {
    // Not attached to an object: the result depends only on these fields and the parent passed in.
    engine::RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    // The size is the anchor span plus sizeDelta, and the pivot decides how sizeDelta is shared
    // between the sides. In the last row the anchors span 400 × 400 from (100, 200); with pivot
    // (0, 0) the offset moves the minimum to (105, 205) and the extra width of 10 all goes right,
    // to 515. Nothing is clipped to the parent, as the top edge row's -20 shows.
    const engine::UiRect r = rt.RectIn(parent);
    EXPECT_FLOAT_EQ(r.min.x, c.expectedMin.x) << c.what;
    EXPECT_FLOAT_EQ(r.min.y, c.expectedMin.y) << c.what;
    EXPECT_FLOAT_EQ(r.max.x, c.expectedMax.x) << c.what;
    EXPECT_FLOAT_EQ(r.max.y, c.expectedMax.y) << c.what;
  }
}

class UiLayoutTest : public UiFixture {};

// Matches by address, not by name. The result points into the given vector, so it is valid only
// until that vector is reassigned.
const engine::UiNode& NodeOf(const std::vector<engine::UiNode>& nodes, const engine::GameObject& object) {
  for (const auto& n : nodes)
    if (n.object == &object) return n;
  // A reference can't stand for "not found"; GoogleTest reports the exception as a failure of the
  // running test.
  throw std::runtime_error("not laid out: " + object.name);
}

TEST_F(UiLayoutTest, NestsRectanglesAndScalesAboutThePivot) {
  engine::GameObject& canvas = MakeCanvas("Canvas");
  engine::GameObject& panel = MakeElement(canvas, "Panel", {100, 100}, {200, 100});
  engine::GameObject& inner = MakeElement(panel, "Inner", {10, 10}, {20, 20});
  engine::GameObject& filler = world.CreateObject("Filler", &panel.transform());  // no RectTransform: fills its parent

  // No scaler on this canvas, so canvas units and pixels are the same.
  auto nodes = engine::UiLayout::Collect(world, {540, 960});
  EXPECT_EQ(NodeOf(nodes, canvas).rect.max, glm::vec2(540, 960));
  EXPECT_EQ(NodeOf(nodes, inner).rect.min, glm::vec2(110, 110));
  EXPECT_EQ(NodeOf(nodes, filler).rect.min, glm::vec2(100, 100));
  EXPECT_EQ(NodeOf(nodes, filler).rect.max, glm::vec2(300, 200));

  // Doubled about its pivot (the panel's bottom-left), the panel and its children grow from that corner.
  panel.transform().SetLocalScale({2, 2, 1});
  nodes = engine::UiLayout::Collect(world, {540, 960});
  EXPECT_EQ(NodeOf(nodes, panel).rect.min, glm::vec2(100, 100));
  EXPECT_EQ(NodeOf(nodes, panel).rect.max, glm::vec2(500, 300));
  // The panel's scale applies to the offset as well as the size: 100 + 2 × 10 = 120, and the
  // 20-unit side becomes 40.
  EXPECT_EQ(NodeOf(nodes, inner).rect.min, glm::vec2(120, 120));
  EXPECT_EQ(NodeOf(nodes, inner).rect.max, glm::vec2(160, 160));

  // Inactive objects and their children are left out.
  panel.SetActive(false);
  nodes = engine::UiLayout::Collect(world, {540, 960});
  // Only the canvas remains; the inner element and the filler go with the panel although they are
  // active themselves.
  EXPECT_EQ(nodes.size(), 1u);
}

TEST_F(UiLayoutTest, CanvasesComeInSortOrderThenCreationOrder) {
  // Created first but with the highest order, so creation order alone would put it in the wrong
  // place.
  engine::GameObject& top = MakeCanvas("Top", 5);
  engine::GameObject& first = MakeCanvas("First", 0);
  engine::GameObject& second = MakeCanvas("Second", 0);
  const auto nodes = engine::UiLayout::Collect(world, {540, 960});
  // Stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].object, &first);
  EXPECT_EQ(nodes[1].object, &second);
  EXPECT_EQ(nodes[2].object, &top);
}

}  // namespace
