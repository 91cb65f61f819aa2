/*
 * Compares the layout kept by UiLayoutCache with one collected from scratch after many kinds of
 * change to the interface. The fixture builds two canvases, one of them scaled, with nested
 * elements. ExpectFresh asks the cache and UiLayout::Collect for the same world and screen and
 * compares them node by node. The cache is filled before a change is made, so a change it fails to
 * notice shows up as a difference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace {

// A kept layout must be the layout laid out afresh after every kind of change, each
// made while the kept one is warm: what the interface input hits is what is drawn.
class UiLayoutCacheTest : public UiFixture {
 protected:
  // The objects are made in the order of their declaration below, which must keep parents ahead of
  // children: panel needs hud, and label needs panel. Label carries both an Image and a Text so
  // that both pointers of a node get compared.
  UiLayoutCacheTest()
      : hud(MakeCanvas("Hud")),
        panel(MakeElement(hud, "Panel", {100, 100}, {300, 200})),
        label(MakeElement(panel, "Label", {10, 10}, {100, 40})),
        side(MakeElement(hud, "Side", {400, 500}, {100, 100})),
        popup(MakeCanvas("Popup", 3)) {
    label.AddComponent<engine::Image>();
    label.AddComponent<engine::Text>();
    MakeElement(popup, "Card", {50, 50}, {200, 200}).AddComponent<engine::Image>();
    auto& scaler = hud.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
  }

  // Nodes are compared by index, so a wrong order fails as well as a wrong value. `change` names
  // the step in the failure message.
  void ExpectFresh(const char* change) {
    const std::vector<engine::UiNode>& kept = cache.Get(world, screen);
    const std::vector<engine::UiNode> fresh = engine::UiLayout::Collect(world, screen);
    // Stops here on different sizes, since the loop below indexes `kept` with the positions of
    // `fresh`.
    ASSERT_EQ(kept.size(), fresh.size()) << change;
    for (size_t i = 0; i < fresh.size(); ++i) {
      const engine::UiNode &k = kept[i], &f = fresh[i];
      const std::string at = std::string(change) + ", node " + f.object->name;
      EXPECT_EQ(k.object, f.object) << at;
      EXPECT_EQ(k.canvas, f.canvas) << at;
      EXPECT_EQ(k.rect.min, f.rect.min) << at;
      EXPECT_EQ(k.rect.max, f.rect.max) << at;
      EXPECT_EQ(k.scale, f.scale) << at;
      EXPECT_EQ(k.canvasScale, f.canvasScale) << at;
      EXPECT_EQ(k.image, f.image) << at;
      EXPECT_EQ(k.text, f.text) << at;
      EXPECT_EQ(k.button, f.button) << at;
    }
  }

  engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

  engine::GameObject &hud, &panel, &label, &side, &popup;
  engine::UiLayoutCache cache;
  // A member rather than a constant because the last change in the table replaces it, and both
  // layouts must then be given the new size.
  glm::vec2 screen{540, 960};
};

// The changes run in sequence on one scene, and later ones build on earlier ones: Badge is created
// before it is destroyed, and Board exists before Side moves there. Reordering the table can break
// it.
TEST_F(UiLayoutCacheTest, LaysOutAgainAfterEveryKindOfChange) {
  // Filled in when their changes run; the lambdas capture the pointers by reference and so see the
  // later values.
  engine::GameObject *badge = nullptr, *board = nullptr;
  const struct {
    const char* change;
    std::function<void()> make;
  } kChanges[] = {
      {"anchored position",
       [&] {
         RectOf(label).anchoredPosition = {30, 5};
       }},
      {"size",
       [&] {
         RectOf(panel).sizeDelta = {320, 180};
       }},
      {"anchors",
       [&] {
         RectOf(label).anchorMin = {0.2f, 0.1f}, RectOf(label).anchorMax = {0.8f, 0.9f};
       }},
      {"pivot",
       [&] {
         RectOf(side).pivot = {1.f, 1.f};
       }},
      {"a parent's scale",
       [&] {
         panel.transform().SetLocalScale({1.5f, 0.5f, 1.f});
       }},
      {"deactivated", [&] { side.SetActive(false); }},
      {"activated again", [&] { side.SetActive(true); }},
      {"an image disabled", [&] { label.GetComponent<engine::Image>()->SetEnabled(false); }},
      {"a button added", [&] { side.AddComponent<engine::Button>(); }},
      {"a child created",
       [&] {
         badge = &MakeElement(side, "Badge", {5, 5}, {20, 20});
       }},
      {"re-parented", [&] { label.transform().SetParent(&side.transform(), false); }},
      {"destroyed", [&] { world.DestroyImmediate(*badge); }},
      {"a change off the interface", [&] { board = &world.CreateObject("Board"); }},
      {"moved out to an object off the interface", [&] { side.transform().SetParent(&board->transform(), false); }},
      {"moved back in", [&] { side.transform().SetParent(&hud.transform(), false); }},
      {"a canvas added to the object a canvas was put under",
       [&] {
         // Board has no Canvas at the moment Hud moves under it and gains one on the next line, so
         // an object that was off the interface becomes a canvas above an existing one.
         hud.transform().SetParent(&board->transform(), false);
         board->AddComponent<engine::Canvas>();
       }},
      {"sort order", [&] { popup.GetComponent<engine::Canvas>()->sortingOrder = -1; }},
      {"a canvas disabled", [&] { popup.GetComponent<engine::Canvas>()->SetEnabled(false); }},
      {"a canvas under another",
       [&] {
         // The step before left this canvas disabled; it is switched on again so that the move
         // under Panel is tested with a canvas that takes part in the layout.
         popup.GetComponent<engine::Canvas>()->SetEnabled(true);
         popup.transform().SetParent(&panel.transform(), false);
       }},
      {"the scaler's reference",
       [&] {
         hud.GetComponent<engine::CanvasScaler>()->referenceResolution = {540, 960};
       }},
      {"the screen",
       [&] {
         screen = {1080, 1920};
       }},
  };
  ExpectFresh("first layout");
  for (const auto& c : kChanges) {
    // Fills the cache for the state just before the change, even if an earlier check stopped
    // before comparing everything.
    cache.Get(world, screen);
    c.make();
    ExpectFresh(c.change);
  }
}

TEST_F(UiLayoutCacheTest, ADestroyedElementLeavesAtTheEndOfTheFrame) {
  ExpectFresh("first layout");
  world.Destroy(panel);  // queued: laid out without it at once, gone after the frame
  ExpectFresh("queued for destruction");
  // Carries out the queued destruction. Label goes with its parent, and the kept nodes hold plain
  // pointers, so the cache must give up both.
  Frame();
  ExpectFresh("destroyed");
}

}  // namespace
