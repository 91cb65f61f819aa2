/*
 * Writes small content files that include one another, then loads them through Instantiate or
 * Validate. The Pointer component holds a reference given as a path, so a test can compare the
 * object it landed on with the one found by its world path. The fixture registers Pointer first,
 * because the content names it by type.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/TestWorld.h"

namespace engine {
namespace {

// A component that points at another object, to see where references land.
class Pointer : public Component {
  SINKHOLE_COMPONENT(Pointer)
 public:
  Ref<GameObject> target;
  static void Describe(ComponentTypeBuilder<Pointer>& t) { t.Field("target", &Pointer::target); }
};

class IncludeTest : public ::testing::Test {
 protected:
  IncludeTest() { w.registry.Add<Pointer>(); }
  testutil::TestWorld w;
};

TEST_F(IncludeTest, AnIncludedFileIsPlacedAsIfWrittenInPlaceWithItsOwnReferences) {
  w.WriteContent("UI/Panel", R"({"objects": [
    {"name": "Panel", "components": [{"type": "Pointer", "target": {"ref": "Panel/Button"}}],
     "children": [{"name": "Button"}]}]})");
  // UI/Panel is used twice, so its reference "Panel/Button" must resolve separately for each copy:
  // under Canvas it means Canvas/Panel/Button. Manager belongs to the scene file and so writes the
  // full path.
  w.WriteContent("Scenes/Main", R"({"objects": [
    {"name": "Canvas", "children": [{"include": "UI/Panel"}]},
    {"include": "UI/Panel"},
    {"name": "Manager", "components": [{"type": "Pointer", "target": {"ref": "Canvas/Panel/Button"}}]}]})");
  auto roots = w.resources->Instantiate(*w.world, "Scenes/Main");
  // The three are Canvas, the included Panel and Manager; the include entry adds no object of its
  // own.
  ASSERT_EQ(roots.size(), 3u) << "an include at the top adds top objects";
  GameObject* nested = w.world->FindByPath("Canvas/Panel");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetComponent<Pointer>()->target.get(), w.world->FindByPath("Canvas/Panel/Button"))
      << "the included file's paths start from its own top objects";
  EXPECT_EQ(w.world->FindByPath("Manager")->GetComponent<Pointer>()->target.get(),
            w.world->FindByPath("Canvas/Panel/Button"));
}

TEST_F(IncludeTest, ProblemsNameTheIncludedFileAndCyclesStop) {
  w.WriteContent("UI/Broken", R"({"objects": [{"name": "X", "components": [{"type": "Pointer", "target": 3}]}]})");
  w.WriteContent("UI/Loop", R"({"objects": [{"include": "UI/Loop"}]})");
  w.WriteContent("Scenes/A", R"({"objects": [{"include": "UI/Broken"}, {"include": "UI/Loop"}]})");
  const auto problems = w.resources->Validate(*w.world, "Scenes/A");
  bool named = false, cycle = false;
  for (const auto& p : problems) {
    // Comparing with 0 requires the message to begin with the included file, not with Scenes/A.
    named = named || p.find("content/UI/Broken.json: object X, component Pointer, field target") == 0;
    cycle = cycle || p.find("nest too deep") != std::string::npos;
  }
  EXPECT_TRUE(named);
  EXPECT_TRUE(cycle);
}

}  // namespace
}  // namespace engine
