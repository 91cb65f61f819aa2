/*
 * Loads JSON templates into a test world and checks both what a failed load leaves behind and what
 * a successful one hands to a component before its Awake. Templates name the Probe component,
 * whose described fields cover numbers, text, an array, references and an asset, and whose Awake
 * and OnDestroy bump global counters. The fixture registers Probe and writes two materials first,
 * since the templates refer to them. One test runs a table of broken templates through a single
 * shared world, so leftovers of one case would disturb the next; the other sets overrides, loads,
 * and compares the snapshots Probe took.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// Global rather than per probe, so that a probe created and thrown away inside a failed load would
// still be counted.
int gAwakes = 0;
int gDestroys = 0;

class Probe : public Component {
  SINKHOLE_COMPONENT(Probe)
 public:
  int count = 0;
  float speed = 0.f;
  std::string label;
  std::vector<int> numbers;
  Ref<GameObject> other;
  Ref<Probe> peer;
  std::shared_ptr<Material> material;
  // Copies made in Awake tell a value set before it from one set after it; -1 means that Awake has
  // not run.
  int countAtAwake = -1;
  std::string labelAtAwake;

  void Awake() override {
    ++gAwakes;
    countAtAwake = count;
    labelAtAwake = label;
  }
  void OnDestroy() override { ++gDestroys; }

  // These names are the keys that templates and overrides use. A key not listed here, such as
  // "bogus" or "nope", is an unknown field.
  static void Describe(ComponentTypeBuilder<Probe>& t) {
    t.Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("numbers", &Probe::numbers)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("material", &Probe::material);
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  // Probe must be registered before a template names it. Canvas exists so that the scene path
  // "Canvas/Nope" fails at its second part, and the key "colour" makes Materials/Bad fail when a
  // template uses it.
  ResourcesTest() {
    gAwakes = gDestroys = 0;
    w.registry.Add<Probe>();
    holder = &w.world->CreateObject("Holder").transform();
    w.world->CreateObject("HUD", &w.world->CreateObject("Canvas").transform());
    w.WriteContent("Materials/Ground", R"({"color": [1, 0, 0, 1]})");
    w.WriteContent("Materials/Bad", R"({"colour": [1, 0, 0]})");
  }
  testutil::TestWorld w;
  Transform* holder = nullptr;
};

// The start of every broken template: a sound object that must vanish with the rest.
std::string WithGoodObject(const std::string& broken) {
  // The broken object comes after Good and Plain, which also serve as targets: "Good/Missing"
  // names a child that Good lacks, and "Plain" is found but carries no Probe.
  return R"({"objects": [
    {"name": "Good", "components": [{"type": "Probe", "count": 1}], "children": [{"name": "Inner"}]},
    {"name": "Plain"},
    )" + broken +
         "]}";
}

TEST_F(ResourcesTest, ErrorsNameFileObjectAndFieldAndLeaveNothingBehind) {
  struct Case {
    std::string what;
    std::string text;  // empty: the template does not exist
    // Fragments looked for in the joined error lines, in any order.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"unknown component",
       WithGoodObject(R"({"name": "Broken", "children": [{"name": "Inner", "components": [{"type": "Nope"}]}]})"),
       {"object Broken/Inner", "unknown component Nope"}},
      {"unknown field",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "bogus": 1}]})"),
       {"object Broken", "component Probe", "field bogus", "unknown field"}},
      {"text for an integer",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "count": "three"}]})"),
       {"object Broken", "field count", "expected an integer"}},
      {"fraction for an integer",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "count": 1.5}]})"),
       {"object Broken", "field count", "expected an integer"}},
      {"number for a text",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "label": 3}]})"),
       {"object Broken", "field label", "expected a text"}},
      {"bad array element",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "numbers": [1, "two"]}]})"),
       {"object Broken", "field numbers", "element 1: expected an integer"}},
      {"broken ref",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "other": {"ref": "Good/Missing"}}]})"),
       {"object Broken", "field other", "no object Good/Missing"}},
      {"ref to an object without the component",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "peer": {"ref": "Plain"}}]})"),
       {"object Broken", "field peer", "has no Probe component"}},
      {"broken scene reference",
       WithGoodObject(R"({"name": "Broken", "components": [{"type": "Probe", "other": {"scene": "Canvas/Nope"}}]})"),
       {"object Broken", "field other", "no object Canvas/Nope in the scene"}},
      {"wrong asset path",
       WithGoodObject(
           R"({"name": "Broken", "components": [{"type": "Probe", "material": {"asset": "Materials/Missing"}}]})"),
       {"object Broken", "field material", "content/Materials/Missing.json"}},
      {"broken asset",
       WithGoodObject(
           R"({"name": "Broken", "components": [{"type": "Probe", "material": {"asset": "Materials/Bad"}}]})"),
       {"object Broken", "field material", "content/Materials/Bad.json", "colour"}},
      {"bad placement",
       WithGoodObject(R"({"name": "Broken", "position": [1, 2]})"),
       {"object Broken", "position", "expected an array of 3 numbers"}},
      {"truncated JSON", R"({"objects": [{"name": "Good", "components": [{"type": "Probe")", {"malformed JSON"}},
      {"missing template", "", {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // The index gives each case a file name of its own, Case_0 to Case_13; for the last one no
    // file is written.
    const std::string path = "T/Case_" + std::to_string(i);
    if (!c.text.empty()) w.WriteContent(path, c.text);
    const auto rootsBefore = w.world->RootObjects().size();

    std::vector<std::string> lines;
    try {
      w.resources->Instantiate(*w.world, path, holder);
      // Recorded without leaving the test; the check for empty lines below then ends it.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      lines = e.lines;
    }
    ASSERT_FALSE(lines.empty());
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("content/" + path + ".json"), std::string::npos) << all;
    for (const auto& fragment : c.expected) EXPECT_NE(all.find(fragment), std::string::npos) << fragment << "\n" << all;

    EXPECT_EQ(holder->childCount(), 0) << "nothing of the template is left";
    EXPECT_EQ(w.world->RootObjects().size(), rootsBefore);
    // Searches the whole world, so an active probe left outside the holder is found too.
    EXPECT_EQ(w.world->FindFirstActive<Probe>(), nullptr);
    EXPECT_EQ(gAwakes, 0) << "no creation step ran";
    // A component dropped before its Awake gets no OnDestroy either.
    EXPECT_EQ(gDestroys, 0);

    // Checking alone reports the same problems and leaves nothing either.
    const auto checked = w.resources->Validate(*w.world, path, holder);
    EXPECT_EQ(checked, lines);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(gAwakes, 0);
  }

  // The world is still sound: creation steps run at once again.
  w.world->CreateObject("After").AddComponent<Probe>();
  EXPECT_EQ(gAwakes, 1);
}

TEST_F(ResourcesTest, OverridesApplyBeforeAwake) {
  w.WriteContent("T/Level", R"({"objects": [
    {"name": "Root", "components": [{"type": "Probe", "count": 1, "label": "file"}],
     "children": [{"name": "Child", "components": [{"type": "Probe", "count": 2, "other": {"ref": "Root"},
                                                   "material": {"asset": "Materials/Ground"}}]}]}
  ]})");
  // An entry is object path, component, field and value. Both path forms address the same load,
  // since its root is placed under Holder.
  w.resources->overrides = {
      {"Root/Child", "Probe", "count", 42},               // by the path inside the file
      {"Holder/Root", "Probe", "label", "from outside"},  // by the full scene path
      {"Elsewhere", "Probe", "count", 7},                 // matches nothing
  };
  auto roots = w.resources->Instantiate(*w.world, "T/Level", holder);
  ASSERT_EQ(roots.size(), 1u);
  Probe* root = roots[0]->GetComponent<Probe>();
  Probe* child = roots[0]->transform().Find("Child")->gameObject().GetComponent<Probe>();
  // The file says 2, so 42 here can only come from the override; the root's count has no matching
  // entry and stays 1.
  EXPECT_EQ(child->countAtAwake, 42) << "the Awake sees the overridden value";
  EXPECT_EQ(root->countAtAwake, 1);
  EXPECT_EQ(root->labelAtAwake, "from outside");
  // The file's ref "Root" points at the object built by this load.
  EXPECT_EQ(child->other.get(), roots[0]);
  ASSERT_NE(child->material, nullptr);
  EXPECT_EQ(child->material->color, glm::vec4(1, 0, 0, 1));

  // A bad override is reported like a bad file value, naming the field.
  struct Case {
    FieldOverride override;
    std::string expected;
  };
  const Case cases[] = {
      {{"Root", "Probe", "nope", 1}, "field nope: unknown field"},
      {{"Root", "Probe", "count", "many"}, "field count: expected an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Clears the two Awakes of the good load above, so that zero below speaks for this load alone.
    gAwakes = 0;
    // Replaces the whole list, so the good overrides above no longer apply. Without a parent,
    // "Root" is the path both in the file and in the scene.
    w.resources->overrides = {c.override};
    try {
      w.resources->Instantiate(*w.world, "T/Level");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("content/T/Level.json: object Root"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(gAwakes, 0);
  }
}

}  // namespace
}  // namespace engine
