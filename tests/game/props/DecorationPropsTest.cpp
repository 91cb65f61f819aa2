/*
 * Tests decorative props that settle their state while being instantiated: those that pick a
 * colour variant and one that measures a distance. Each prop is written as a JSON template, loaded
 * through the resources and inspected straight away without running a frame, so what is checked is
 * the work of the creation step alone. Variant results are read as the active flags of the prop's
 * children, in authored order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Random.h"
#include "engine/core/TestWorld.h"
#include "game/GameComponents.h"
#include "game/props/DC.h"

namespace {

// Props made from templates, as levels make them: fields bound from content, then the creation step.
class DecorationPropsTest : public ::testing::Test {
 protected:
  DecorationPropsTest() {
    engine::RegisterEngineComponents(t.registry);
    game::RegisterGameComponents(t.registry);
    t.world->random = &random;
  }
  // A prop with three colour variants under it, authored active as given; the first `listed` are its colours.
  engine::GameObject& Prop(const std::string& type, bool randomize, std::vector<bool> authored, int listed = 3) {
    // Children beyond `listed` still exist but are missing from the colours list, which lets a
    // test see whether unlisted variants are left alone. `authored` needs three entries, one per
    // child.
    nlohmann::json colors = nlohmann::json::array(), children = nlohmann::json::array();
    const char* names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
      if (i < listed) colors.push_back({{"ref", std::string("Prop/") + names[i]}});
      children.push_back({{"name", names[i]}, {"active", authored[i]}});
    }
    const nlohmann::json component = {{"type", type}, {"isRandomizeColors", randomize}, {"colors", colors}};
    const nlohmann::json prop = {
        {"name", "Prop"}, {"components", nlohmann::json::array({component})}, {"children", children}};
    const std::string path = "Props/Test_" + std::to_string(made_++);  // loaded files are cached by path
    t.WriteContent(path, nlohmann::json{{"objects", nlohmann::json::array({prop})}}.dump());
    return *t.resources->Instantiate(*t.world, path).front();
  }
  // Reads each child's own flag, so the activity of its parents plays no part.
  static std::vector<bool> Shown(const engine::GameObject& prop) {
    std::vector<bool> shown;
    for (const engine::Transform* child : prop.transform().children())
      shown.push_back(child->gameObject().activeSelf());
    return shown;
  }

  testutil::TestWorld t;
  engine::Random random{7};
  int made_ = 0;
};

// Two variants are authored active and one inactive, so showing exactly one means switching the
// others off as well as the drawn one on. With uniform draws, the chance that some variant never
// appears in 40 props is about 3 * (2/3)^40, below one in a million.
TEST_F(DecorationPropsTest, ChangeColorsShowsExactlyOneVariantAndEachCanComeUp) {
  std::set<int> picked;
  for (int n = 0; n < 40; ++n) {
    const std::vector<bool> shown = Shown(Prop("ChangeColors", true, {true, false, true}));
    ASSERT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    picked.insert(static_cast<int>(std::find(shown.begin(), shown.end(), true) - shown.begin()));
  }
  EXPECT_EQ(picked.size(), 3u);
}

TEST_F(DecorationPropsTest, VariantsKeepTheirAuthoredActivityWhenNothingIsDrawn) {
  // In the first case Red is the only candidate and gets switched on, while Green stays on because
  // it is not listed. The buildings rows give the same result for either flag: their children keep
  // the authored state, even when that leaves nothing showing.
  const struct {
    const char* name;
    const char* type;
    bool randomize;
    std::vector<bool> authored;
    int listed;
    std::vector<bool> shown;
  } cases[] = {
      {"one listed variant always shows", "ChangeColors", true, {false, true, false}, 1, {true, true, false}},
      {"flag clear", "ChangeColors", false, {true, false, true}, 3, {true, false, true}},
      {"empty list", "ChangeColors", true, {true, false, true}, 0, {true, false, true}},
      {"buildings, flag set", "BuildingsColors", true, {false, false, false}, 3, {false, false, false}},
      {"buildings, flag clear", "BuildingsColors", false, {true, true, false}, 3, {true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(Prop(c.type, c.randomize, c.authored, c.listed)), c.shown);
  }
}

TEST_F(DecorationPropsTest, DCRecordsTheWorldDistanceToItsTarget) {
  // The prop sits at world (3, 0, 0) through a scaled parent; the target at (0, 4, 0).
  t.WriteContent("Props/Measured", R"({"objects": [
      {"name": "Target", "position": [0, 4, 0]},
      {"name": "Base", "position": [1, 0, 0], "scale": [2, 2, 2], "children": [
        {"name": "Prop", "position": [1, 0, 0], "components": [{"type": "DC", "Target": {"ref": "Target"}}]}]}]})");
  t.resources->Instantiate(*t.world, "Props/Measured");
  const auto* dc = t.world->FindByPath("Base/Prop")->GetComponent<game::DC>();
  ASSERT_NE(dc, nullptr);
  // The prop's world x is 1 + 2 * 1 = 3, giving a 3-4-5 triangle with the target. Using its local
  // position instead would give sqrt(1 + 16), about 4.12.
  EXPECT_NEAR(dc->Distance, 5.f, 1e-5f);
}

}  // namespace
