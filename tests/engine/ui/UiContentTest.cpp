#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class Counter : public engine::Component {
  SINKHOLE_COMPONENT(Counter)
 public:
  int hits = 0;
  void Hit() { ++hits; }
  static void Describe(engine::ComponentTypeBuilder<Counter>& t) { t.Method("Hit", &Counter::Hit); }
};

class UiContentTest : public ::testing::Test {
 protected:
  UiContentTest() {
    engine::RegisterEngineComponents(w.registry);
    w.registry.Add<Counter>();
    w.WriteContent("UI/Style", R"({
      "palette": {"ink": [0.1, 0.2, 0.3, 1]},
      "images": {"button": {"cornerRadius": 40, "edgeHeight": 12, "shadowColor": "ink", "shadowOffset": [0, -8]},
                 "odd": {"cornerRadus": 4}},
      "texts": {"label": {"shadowColor": [0, 0, 0, 0.5], "shadowBlur": 6}}})");
  }

  // A template with a target carrying a Counter and a button configured by `buttonFields`.
  std::string Template(const std::string& buttonFields) const {
    return R"({"objects": [{"name": "Target", "components": [{"type": "Counter"}]},
                          {"name": "Play", "components": [{"type": "Button", )" +
           buttonFields + "}]}]}";
  }

  std::vector<std::string> Problems(const std::string& text) {
    const std::string path = "Screens/Test_" + std::to_string(++files_);  // parsed files are cached by path
    w.WriteContent(path, text);
    return w.resources->Validate(*w.world, path);
  }

  testutil::TestWorld w;
  int files_ = 0;
};

TEST_F(UiContentTest, ConfiguredClickCallsTheNamedOperation) {
  w.WriteContent("Screens/Menu", Template(R"("onClick": [
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Hit"},
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Hit"}])"));
  auto roots = w.resources->Instantiate(*w.world, "Screens/Menu");
  auto* button = roots[1]->GetComponent<engine::Button>();
  int codeListener = 0;
  button->onClick.push_back([&] { ++codeListener; });
  button->Click();
  EXPECT_EQ(roots[0]->GetComponent<Counter>()->hits, 2);
  EXPECT_EQ(codeListener, 1);

  w.world->Destroy(*roots[0]);  // a call whose target is gone does nothing
  w.Frame();
  button->Click();
  EXPECT_EQ(codeListener, 2);
}

TEST_F(UiContentTest, BadClickCallsAndLooksAreContentErrors) {
  const struct {
    std::string fields;
    std::string expected;
  } kCases[] = {
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "Miss"}])",
       "Counter has no operation Miss"},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Nothing", "method": "Hit"}])",
       "no component type Nothing"},
      {R"("onClick": [{"target": {"ref": "Play"}, "component": "Counter", "method": "Hit"}])",
       "object Play has no Counter component"},
      {R"("onClick": [{"target": {"ref": "Target"}, "method": "Hit"}])", "expected {\"target\""},
  };
  for (const auto& c : kCases) {
    const auto problems = Problems(Template(c.fields));
    ASSERT_EQ(problems.size(), 1u) << c.fields;
    EXPECT_NE(problems[0].find("field onClick: element 0: " + c.expected), std::string::npos) << problems[0];
  }
  const struct {
    std::string component;
    std::string expected;
  } kLooks[] = {
      {R"({"type": "Image", "look": "glass"})", "no look \"glass\" in images"},
      {R"({"type": "Image", "look": "odd"})", "unknown key cornerRadus"},
      {R"({"type": "Text", "look": "button"})", "no look \"button\" in texts"},
      {R"({"type": "Image", "fillMethod": 1})", "expected one of \"None\" \"Horizontal\" \"Radial360\""},
      {R"({"type": "Text", "alignment": "Middle"})", "expected one of \"UpperLeft\""},
      {R"({"type": "Image", "sprite": "Sprites/Missing"})", "no readable picture content/Sprites/Missing.png"},
  };
  for (const auto& c : kLooks) {
    const auto problems = Problems(R"({"objects": [{"name": "Thing", "components": [)" + c.component + "]}]}");
    ASSERT_EQ(problems.size(), 1u) << c.component;
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

TEST_F(UiContentTest, LooksComeFromTheStyleSheet) {
  w.WriteContent("Screens/Styled", R"({"objects": [{"name": "Thing", "components": [
      {"type": "Image", "look": "button", "color": [1, 0, 0, 1]},
      {"type": "Text", "look": "label", "alignment": "UpperRight", "bold": true}]}]})");
  auto roots = w.resources->Instantiate(*w.world, "Screens/Styled");
  const auto* image = roots[0]->GetComponent<engine::Image>();
  EXPECT_EQ(image->look.cornerRadius, 40.f);
  EXPECT_EQ(image->look.edgeHeight, 12.f);
  EXPECT_EQ(image->look.shadowColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.f));  // by palette name
  EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
  const auto* text = roots[0]->GetComponent<engine::Text>();
  EXPECT_EQ(text->look.shadowBlur, 6.f);
  EXPECT_EQ(text->alignment, engine::TextAnchor::UpperRight);
}

}  // namespace
