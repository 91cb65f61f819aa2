/*
 * Covers content that places prefabs: what an instance takes from its prefab, what it changes for
 * itself, and which problems Validate reports. Each test writes its own level around the shared
 * Props/Gift, loads it and looks objects up by world path. Marker carries a reference and a
 * number, which show where paths resolve and which of several values won.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/TestWorld.h"

namespace engine {
namespace {

// A component with a reference and a number, to see where references land and what an instance sets.
class Marker : public Component {
  SINKHOLE_COMPONENT(Marker)
 public:
  Ref<GameObject> target;
  // Gift's own Marker leaves this default, so 1 on an instance means nothing set it.
  int points = 1;
  static void Describe(ComponentTypeBuilder<Marker>& t) {
    t.Field("target", &Marker::target);
    t.Field("points", &Marker::points);
  }
};

class PrefabTest : public ::testing::Test {
 protected:
  PrefabTest() {
    w.registry.Add<Marker>();
    // The position 9, 9, 9 and the Ribbon's 5 differ from the defaults, so an inherited value can
    // be told from one never loaded.
    w.WriteContent("Props/Gift", R"({"objects": [
      {"name": "Gift", "position": [9, 9, 9], "components": [{"type": "Marker", "target": {"ref": "Gift/Ribbon"}}],
       "children": [{"name": "Ribbon", "components": [{"type": "Marker", "points": 5}]}]}]})");
  }
  GameObject* At(const std::string& path) { return w.world->FindByPath(path); }
  testutil::TestWorld w;
};

TEST_F(PrefabTest, EachInstanceHasItsOwnNamePlacementAndFieldsWithReferencesInsideItself) {
  // In "set", the part before the colon is an object's path inside the prefab, starting from the
  // prefab's own name: it stays Gift/Ribbon although the instance is called Gift_2. With no such
  // part the key means the instance's top object, and "position" without a component sets the
  // placement.
  w.WriteContent("Levels/L", R"({"objects": [{"name": "L", "children": [
    {"prefab": "Props/Gift", "name": "Gift_1", "position": [1, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    {"prefab": "Props/Gift", "name": "Gift_2", "active": false,
     "set": {"Marker.points": 3, "Gift/Ribbon:Marker.points": 7, "Gift/Ribbon:position": [0, 4, 0]}},
    {"prefab": "Props/Gift"}]}]})");
  w.resources->Instantiate(*w.world, "Levels/L");
  GameObject* first = At("L/Gift_1");
  GameObject* second = At("L/Gift_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(At("L/Gift"), nullptr) << "without a name the instance keeps the prefab's";
  EXPECT_EQ(first->transform().localPosition(), glm::vec3(1, 0, 2));
  EXPECT_EQ(first->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(At("L/Gift")->transform().localPosition(), glm::vec3(9, 9, 9)) << "the prefab's own placement";
  // The prefab writes this reference as Gift/Ribbon, so it has to follow the instance's new name
  // and not find the Ribbon of the unnamed third instance, whose path is L/Gift/Ribbon.
  EXPECT_EQ(first->GetComponent<Marker>()->target.get(), At("L/Gift_1/Ribbon")) << "references stay in the instance";
  EXPECT_EQ(second->GetComponent<Marker>()->target.get(), At("L/Gift_2/Ribbon"));
  EXPECT_EQ(first->GetComponent<Marker>()->points, 1);
  EXPECT_EQ(At("L/Gift_1/Ribbon")->GetComponent<Marker>()->points, 5);
  EXPECT_EQ(second->GetComponent<Marker>()->points, 3) << "set changes this instance only";
  EXPECT_EQ(At("L/Gift_2/Ribbon")->GetComponent<Marker>()->points, 7);
  EXPECT_EQ(At("L/Gift_2/Ribbon")->transform().localPosition(), glm::vec3(0, 4, 0));
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(PrefabTest, OverridesAndReferencesReachIntoInstancesByTheInstancePath) {
  // A prefab of several top objects (placed as they are) that nests the one-object prefab.
  w.WriteContent("Prefabs/Pair", R"({"objects": [
    {"name": "Left", "children": [{"prefab": "Props/Gift", "name": "Inner"}]},
    {"name": "Right", "components": [{"type": "Marker", "target": {"ref": "Left/Inner/Ribbon"}}]}]})");
  // The instance has no name and two top objects, which land directly under L as L/Left and
  // L/Right. Its "set" path starts at Left, and Inner is the name the nested instance gave to
  // Gift.
  w.WriteContent("Levels/L", R"({"objects": [{"name": "L", "children": [
    {"prefab": "Prefabs/Pair", "set": {"Left/Inner:Marker.points": 4}}],
    "components": [{"type": "Marker", "target": {"ref": "L/Right"}}]}]})");
  // Added before Instantiate so that it is there when the objects are built. The path runs from
  // the world's top through both prefabs, and 8 must win over the 5 written in Props/Gift.
  w.resources->overrides.push_back({"L/Left/Inner/Ribbon", "Marker", "points", 8});
  w.resources->Instantiate(*w.world, "Levels/L");
  ASSERT_NE(At("L/Right"), nullptr);
  EXPECT_EQ(At("L")->GetComponent<Marker>()->target.get(), At("L/Right"));
  EXPECT_EQ(At("L/Right")->GetComponent<Marker>()->target.get(), At("L/Left/Inner/Ribbon"));
  EXPECT_EQ(At("L/Left/Inner")->GetComponent<Marker>()->points, 4);
  EXPECT_EQ(At("L/Left/Inner/Ribbon")->GetComponent<Marker>()->points, 8) << "an override by the path through both";
}

TEST_F(PrefabTest, ProblemsNameTheFileTheInstanceAndTheField) {
  w.WriteContent("Prefabs/Loop", R"({"objects": [{"prefab": "Prefabs/Loop"}]})");
  // Each child holds a different mistake, and all five must come out of one Validate call, so an
  // early problem may not hide the later ones. The first is expected under the instance's path
  // L/G, not the prefab's name Gift.
  w.WriteContent("Levels/L", R"({"objects": [{"name": "L", "children": [
    {"prefab": "Props/Gift", "name": "G", "set": {"Marker.points": "many"}},
    {"prefab": "Props/Gift", "name": "H", "set": {"Bow:Marker.points": 2}},
    {"prefab": "Props/Gift", "name": "K", "colour": "red"},
    {"prefab": "Props/Missing"},
    {"prefab": "Prefabs/Loop"}]}]})");
  const auto problems = w.resources->Validate(*w.world, "Levels/L");
  const auto has = [&](const std::string& text) {
    // Looks for a part of any message, so neither the order of the problems nor further ones
    // affect the test.
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("content/Levels/L.json: object L/G, component Marker, field points: expected an integer"));
  EXPECT_TRUE(has("set Bow:Marker.points: no object Bow in the prefab"));
  EXPECT_TRUE(has("content/Levels/L.json: object L/K, colour: unknown key"));
  EXPECT_TRUE(has("Props/Missing: no such resource"));
  EXPECT_TRUE(has("nest too deep"));
  EXPECT_TRUE(w.world->RootObjects().empty()) << "validation leaves nothing behind";
}

}  // namespace
}  // namespace engine
