/*
 * Checks that interface content written as JSON becomes working buttons, images and texts, and
 * that mistakes in it are reported with their place. The fixture registers the component types and
 * writes a shared style sheet into a test world. A test then writes a content file and either
 * instantiates it and clicks, or validates it and reads the problem lines. Counter is the target
 * of the configured clicks and records what reached it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/automation/ScenarioPlayer.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace {

// Stands in for a game component that a button's onClick names. Operations with an argument are
// logged as text, so a test can check order, value and converted type in one comparison.
class Counter : public engine::Component {
  SINKHOLE_COMPONENT(Counter)
 public:
  int hits = 0;
  std::vector<std::string> calls;  // the operations with an argument, as "name value"
  void Hit() { ++hits; }
  void OnClicked(int n) { calls.push_back("OnClicked " + std::to_string(n)); }
  // std::to_string prints a float with six decimals, so an argument of 2 is logged as "Scale
  // 2.000000".
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Toggle(bool on) { calls.push_back(std::string("Toggle ") + (on ? "true" : "false")); }
  void Open(const std::string& url) { calls.push_back("Open " + url); }
  // Registers the names that "method" may use in content; a name not listed here, such as Miss, is
  // a content error. The parameter type of the registered function decides which JSON value "arg"
  // must hold.
  static void Describe(engine::ComponentTypeBuilder<Counter>& t) {
    t.Method("Hit", &Counter::Hit)
        .Method("OnClicked", &Counter::OnClicked)
        .Method("Scale", &Counter::Scale)
        .Method("Toggle", &Counter::Toggle)
        .Method("Open", &Counter::Open);
  }
};

class UiContentTest : public ::testing::Test {
 protected:
  // Types are registered before a test loads content that names them. The key cornerRadus in the
  // look "odd" is misspelt on purpose: a case below expects it to be reported, and it is reported
  // just for the image that uses that look.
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
    // Yields two roots in file order, so after Instantiate roots[0] is Target and roots[1] is
    // Play. The fields are pasted behind a comma, so `buttonFields` must hold at least one JSON
    // member, without a comma at its end.
    return R"({"objects": [{"name": "Target", "components": [{"type": "Counter"}]},
                          {"name": "Play", "components": [{"type": "Button", )" +
           buttonFields + "}]}]}";
  }

  // Writes `text` as a content file of its own and returns the validator's problem lines, without
  // instantiating anything itself. The first call in a test uses Screens/Test_1, the next
  // Screens/Test_2.
  std::vector<std::string> Problems(const std::string& text) {
    const std::string path = "Screens/Test_" + std::to_string(++files_);  // parsed files are cached by path
    w.WriteContent(path, text);
    return w.resources->Validate(*w.world, path);
  }

  testutil::TestWorld w;
  // Counts the files written by Problems, to keep their paths distinct within a test.
  int files_ = 0;
};

TEST_F(UiContentTest, ConfiguredClickCallsTheNamedOperation) {
  // The same call is listed twice on purpose: equal entries are not merged, so one click must give
  // two hits.
  w.WriteContent("Screens/Menu", Template(R"("onClick": [
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Hit"},
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Hit"}])"));
  auto roots = w.resources->Instantiate(*w.world, "Screens/Menu");
  auto* button = roots[1]->GetComponent<engine::Button>();
  int codeListener = 0;
  // A listener added in code runs beside the configured calls. It also shows later that the second
  // click was delivered although the configured target is gone.
  button->onClick.push_back([&] { ++codeListener; });
  button->Click();
  EXPECT_EQ(roots[0]->GetComponent<Counter>()->hits, 2);
  EXPECT_EQ(codeListener, 1);

  w.world->Destroy(*roots[0]);  // a call whose target is gone does nothing
  // Destroy queues the object, so a frame has to pass before the target is really gone and the
  // next click can test that case.
  w.Frame();
  button->Click();
  EXPECT_EQ(codeListener, 2);
}

TEST_F(UiContentTest, ConfiguredArgumentsReachTheOperationWithTheirType) {
  // Scale is given the whole number 2 although it takes a float: an integer is accepted there,
  // while the error cases below show that 1.5 is refused for an integer.
  w.WriteContent("Screens/Arguments", Template(R"("onClick": [
      {"target": {"ref": "Target"}, "component": "Counter", "method": "OnClicked", "arg": 7},
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Scale", "arg": 2},
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Toggle", "arg": true},
      {"target": {"ref": "Target"}, "component": "Counter", "method": "Open", "arg": "https://example.org/a"}])"));
  auto roots = w.resources->Instantiate(*w.world, "Screens/Arguments");
  roots[1]->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(roots[0]->GetComponent<Counter>()->calls,
            (std::vector<std::string>{"OnClicked 7", "Scale 2.000000", "Toggle true", "Open https://example.org/a"}));
}

// The whole path a tester takes: a scripted tap on a button of a content file.
TEST_F(UiContentTest, AScriptedTapCallsTheOperationWithItsArgument) {
  w.WriteContent("Screens/Tap", R"({"objects": [
      {"name": "Target", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "raycastTarget": true},
          {"type": "Button", "onClick": [
            {"target": {"ref": "Target"}, "component": "Counter", "method": "OnClicked", "arg": 1}]}]}]}]})");
  // These locals take the place of the UiFixture wiring. The world keeps a pointer to `input` and
  // a hook that refers to `ui`, so frames may run only while both are alive.
  engine::Input input;
  input.SetScreenSize(540, 960);
  w.services.input = &input;
  engine::UiLayoutCache layout;
  engine::UiInput ui(*w.world, input, layout);
  w.world->startOfFrameHooks.push_back([&ui] { ui.BeginFrame(); });
  auto roots = w.resources->Instantiate(*w.world, "Screens/Tap");
  std::string error;
  auto scenario = engine::ParseScenario(R"({"events": [{"t": 0.1, "tap": "Play"}]})", "tap.json", error);
  ASSERT_TRUE(scenario) << error;
  // No trace is passed: the Counter's log is enough to tell whether the tap arrived.
  engine::ScenarioPlayer player(std::move(*scenario), input, nullptr);
  player.findButtons = [&ui](const std::string& name) { return ui.FindButtonCentres(name); };
  // The tap at 0.1 s falls due at frame 6, and the remaining frames up to 11 leave room for the
  // press and release to be handled. Within a frame the order matters: script, then world, then
  // the end of the input frame.
  for (int k = 0; k < 12; ++k) {
    player.BeginFrame(k / 60.0);
    w.world->RunFrame(k / 60.0);
    input.EndFrame();
  }
  EXPECT_EQ(roots[0]->GetComponent<Counter>()->calls, (std::vector<std::string>{"OnClicked 1"}));
}

// Goes through two tables of faulty content, one mistake per entry. The first checks onClick
// entries down to the exact field and element, the second checks looks and other fields by their
// message.
TEST_F(UiContentTest, BadClickCallsAndLooksAreContentErrors) {
  const struct {
    std::string fields;
    // The text that must follow directly after "element 0: " in the problem line.
    std::string expected;
  } kCases[] = {
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "Miss"}])",
       "Counter has no operation Miss"},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Nothing", "method": "Hit"}])",
       "no component type Nothing"},
      {R"("onClick": [{"target": {"ref": "Play"}, "component": "Counter", "method": "Hit"}])",
       "object Play has no Counter component"},
      {R"("onClick": [{"target": {"ref": "Target"}, "method": "Hit"}])", "expected {\"target\""},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "OnClicked", "arg": "1"}])",
       "arg: Counter.OnClicked takes an integer, not \"1\""},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "OnClicked", "arg": 1.5}])",
       "arg: Counter.OnClicked takes an integer, not 1.5"},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "Open", "arg": 3}])",
       "arg: Counter.Open takes a text, not 3"},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "Toggle", "arg": 0}])",
       "arg: Counter.Toggle takes a boolean, not 0"},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "OnClicked"}])",
       "Counter.OnClicked takes an integer in \"arg\""},
      {R"("onClick": [{"target": {"ref": "Target"}, "component": "Counter", "method": "Hit", "arg": 1}])",
       "arg: Counter.Hit takes no argument"},
  };
  for (const auto& c : kCases) {
    const auto problems = Problems(Template(c.fields));
    // Exactly one problem is wanted, so a mistake that sets off follow-up errors fails as well.
    ASSERT_EQ(problems.size(), 1u) << c.fields;
    // `verify` prints these lines: the file, the object and the field come first.
    EXPECT_EQ(problems[0].rfind("content/Screens/Test_", 0), 0u) << problems[0];
    // Location and message are searched as one string, as in "field onClick: element 0: Counter
    // has no operation Miss", so a correct message at the wrong place does not pass.
    EXPECT_NE(problems[0].find(": object Play, component Button, field onClick: element 0: " + c.expected),
              std::string::npos)
        << problems[0];
  }
  const struct {
    // A whole component object as JSON, unlike `fields` above, because the type changes from case
    // to case.
    std::string component;
    // May appear anywhere in the line; the location is not checked for these.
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

// The shape and shadow values come from the named look, while color and alignment are set on the
// component itself. Both sources must arrive side by side in the same component.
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
