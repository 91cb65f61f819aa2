/*
 * Drives an Animator over a small rig and checks its state machine, the poses its channels give
 * and the loading of controllers. Most tests parse a controller from JSON, hand it to the
 * animator, change parameters and step the world, then read the state name or the bones' local
 * transforms. Channel values are offsets from the rest pose captured when a controller is bound,
 * so the bones must be placed before that. Expected angles and positions come from counting frames
 * of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../core/TestWorld.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// The asset path given here comes back in error messages as content/Animators/Test.json, which the
// test of bad controllers expects.
std::shared_ptr<engine::AnimatorController> Controller(const json& j) {
  return engine::AnimatorController::FromJson(j, "Animators/Test");
}

// Idle sways the arm; bool "Run" goes to Run (a fixed pose), trigger "Float"
// from any state to Float, bool "Calm" from Float back to Idle.
json Machine(float blend = 0.f) {
  // The blend argument, in seconds, applies to Idle to Run and Run to Still; the two transitions
  // around Float set none. Still has no channels, so it shows the bare rest pose. No transition
  // reads Weight, which is there for its default value.
  return json::parse(R"({
    "parameters": [{"name": "Run", "type": "bool"}, {"name": "Float", "type": "trigger"},
                   {"name": "Calm", "type": "bool"}, {"name": "Weight", "type": "float", "default": 2.5}],
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "channels": [{"bone": "Arm", "kind": "swing", "axis": [0, 0, 1], "amplitude": 30, "frequency": 1}]},
      {"name": "Run", "channels": [{"bone": "Arm", "kind": "pose", "position": [0, 1, 0], "rotation": [90, 0, 0]}]},
      {"name": "Float", "channels": [{"bone": "Leg", "kind": "bob", "amplitude": 0.5, "frequency": 1}]},
      {"name": "Still"}
    ],
    "transitions": [
      {"from": "Any", "to": "Float", "conditions": [{"param": "Float"}]},
      {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "is": true}], "blend": )" +
                     std::to_string(blend) + R"(},
      {"from": "Run", "to": "Still", "conditions": [{"param": "Run", "is": false}], "blend": )" +
                     std::to_string(blend) + R"(},
      {"from": "Float", "to": "Idle", "conditions": [{"param": "Calm", "is": true}]}
    ]})");
}

// The animator sits on "Person" while the bones are two levels down, under "Rig", so binding has
// to find them by name deeper than its direct children.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last test creates an Animator from its type name in a content file, which needs the
    // component types registered.
    engine::RegisterEngineComponents(w.registry);
    engine::GameObject& root = w.world->CreateObject("Person");
    animator = &root.AddComponent<engine::Animator>();
    engine::GameObject& rig = w.world->CreateObject("Rig", &root.transform());
    arm = &w.world->CreateObject("Arm", &rig.transform()).transform();
    leg = &w.world->CreateObject("Leg", &rig.transform()).transform();
    // The arm rests away from zero in both position and rotation. A channel that replaced the rest
    // pose instead of adding to it would then give wrong numbers.
    arm->SetLocalPosition(restArm);
    arm->SetLocalRotation(engine::Transform::EulerToQuat({0, 20, 0}));
    leg->SetLocalPosition({0, -0.1f, 0});
  }
  // One test's listener captures a local vector by reference. Removing it keeps later log lines
  // from reaching a vector that no longer exists.
  void TearDown() override { engine::Log::SetListener(nullptr); }

  testutil::TestWorld w;
  engine::Animator* animator = nullptr;
  engine::Transform* arm = nullptr;
  engine::Transform* leg = nullptr;
  const glm::vec3 restArm{0.1f, 0.2f, 0.f};
};

TEST_F(AnimatorTest, ParametersTriggersAndTransitions) {
  animator->SetRuntimeAnimatorController(Controller(Machine()));
  EXPECT_FLOAT_EQ(animator->GetFloat("Weight"), 2.5f) << "parameters start at their defaults";
  w.Frame();
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // A trigger fires the Any-state transition once and is consumed by it.
  animator->SetTrigger("Float");
  // A pending trigger reads as true through GetBool until a transition consumes it, which makes
  // the consumption visible after the next frame.
  EXPECT_TRUE(animator->GetBool("Float"));
  w.Frame();
  EXPECT_EQ(animator->currentStateName(), "Float");
  EXPECT_FALSE(animator->GetBool("Float"));
  animator->SetBool("Calm", true);
  // One frame is enough to leave Float. The extra frames would let a trigger that was still set
  // fire the Any transition again.
  w.Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "the consumed trigger does not pull it back to Float";

  // A trigger that is reset before the next frame fires nothing.
  animator->SetTrigger("Float");
  animator->ResetTrigger("Float");
  w.Frame();
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // Bool conditions, from a named state only.
  animator->SetBool("Run", true);
  // No blend was asked for, so the new state's name can be checked after a single frame.
  w.Frame();
  EXPECT_EQ(animator->currentStateName(), "Run");
  animator->SetBool("Run", false);
  w.Frame();
  EXPECT_EQ(animator->currentStateName(), "Still");
  // Only the Any transition on Float can leave Still; the transition on Run starts from Idle.
  animator->SetBool("Run", true);
  w.Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Still") << "no transition leaves Still on Run";

  // No frame runs between the rebind and the checks. Run is still true, so the next update could
  // move Idle on to Run at once.
  animator->Rebind();
  EXPECT_EQ(animator->currentStateName(), "Idle") << "a rebind restarts at the default state";
  EXPECT_TRUE(animator->GetBool("Run")) << "and keeps the parameters";
}

TEST_F(AnimatorTest, UnknownParametersAndBonesWarnOnceAndChangeNothing) {
  std::vector<std::string> lines;
  engine::Log::SetListener([&](std::string_view line) { lines.emplace_back(line); });
  animator->SetRuntimeAnimatorController(Controller(Machine()));
  w.Frame();
  animator->SetBool("Jump", true);
  animator->SetBool("Jump", false);
  animator->SetTrigger("Jump");
  EXPECT_FALSE(animator->GetBool("Jump"));
  animator->SetTrigger("Run");  // a bool, not a trigger
  animator->SetBool("Run", true);
  // Four calls with the unknown name Jump, reads included, give one line, and using the bool Run
  // as a trigger gives the second. The proper SetBool on Run adds none and still works.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Person"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Jump"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Run"), std::string::npos) << lines[1];
  EXPECT_TRUE(animator->GetBool("Run"));

  // A bone that is not under the animator: one line when it binds, the other channels still play.
  animator->SetRuntimeAnimatorController(Controller(json::parse(R"({"states": [{"name": "Wag", "channels": [
      {"bone": "Tail", "kind": "spin", "rate": 90}, {"bone": "Arm", "kind": "pose", "position": [0, 1, 0]}]}]})")));
  w.Frame();
  // The missing bone is reported once by the time the first frame is over, and the line names it.
  // The Arm channel of the same state still adds its offset of 1 to the rest height.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("Tail"), std::string::npos) << lines[2];
  EXPECT_NEAR(arm->localPosition().y, restArm.y + 1.f, 1e-6f);
}

TEST_F(AnimatorTest, ChannelKindsOffsetTheRestPose) {
  // Each channel alone on the arm, read at t = 0.25 s (a quarter cycle at 1 Hz).
  struct Case {
    const char* channel;
    glm::vec3 position;  // local, expected
    glm::vec3 axis;      // expected rotation offset after the rest rotation
    float degrees;
  } cases[] = {
      {R"({"bone": "Arm", "kind": "swing", "axis": [0, 0, 2], "amplitude": 30, "frequency": 1})",
       {0, 0, 0},
       {0, 0, 1},
       30},
      {R"({"bone": "Arm", "kind": "swing", "axis": [1, 0, 0], "amplitude": 30, "frequency": 1, "phase": 90})",
       {0, 0, 0},
       {1, 0, 0},
       0},
      {R"({"bone": "Arm", "kind": "bob", "amplitude": 0.5, "frequency": 1})", {0, 0.5f, 0}, {1, 0, 0}, 0},
      {R"({"bone": "Arm", "kind": "spin", "rate": 100})", {0, 0, 0}, {0, 1, 0}, 25},
      {R"({"bone": "Arm", "kind": "pose", "position": [0, 0, 1], "rotation": [0, 0, 45]})", {0, 0, 1}, {0, 0, 1}, 45},
  };
  // Taken before any controller is bound, so this is the true rest rotation for all the cases.
  const glm::quat restRotation = arm->localRotation();
  w.Frame();  // the first frame has no delta
  // The expected values at t = 0.25: a swing is 30 * sin(90°) = 30 degrees, and a phase of 90
  // makes that sin(180°) = 0. The bob rises by its full 0.5, the spin turns 100 * 0.25 = 25
  // degrees about the y axis, its default, and a pose does not depend on time. The swing axis [0,
  // 0, 2] still gives 30 degrees, so its length does not scale the angle.
  for (const Case& c : cases) {
    // nlohmann reads a brace list as an object when each element is a pair that starts with a
    // string, and as an array otherwise. The nesting spells one state with one channel.
    json j = {{"states", {{{"name", "A"}, {"channels", {json::parse(c.channel)}}}}}};
    animator->SetRuntimeAnimatorController(Controller(j));
    w.Frames(15);  // the clock restarted with the new controller: 15 frames of 1/60 s
    // The offset is multiplied on the right, so it turns about the arm's own axes as they lie
    // after the rest rotation.
    const glm::quat expected = restRotation * glm::angleAxis(glm::radians(c.degrees), c.axis);
    const glm::vec3 p = arm->localPosition() - restArm;
    EXPECT_NEAR(p.x, c.position.x, 1e-4f) << c.channel;
    EXPECT_NEAR(p.y, c.position.y, 1e-4f) << c.channel;
    EXPECT_NEAR(p.z, c.position.z, 1e-4f) << c.channel;
    EXPECT_NEAR(std::abs(glm::dot(arm->localRotation(), expected)), 1.f, 1e-5f) << c.channel;
  }
}

// A pose's scale offset: a part resting at scale 0 grows in over the crossfade, a rebind
// while disabled puts it back to rest, and bones no channel scales keep whatever scale they get.
TEST_F(AnimatorTest, APoseScaleGrowsItsBoneInAndARebindPutsItBack) {
  // This has to come before the controller is set, since binding captures it as the rest scale.
  // The pose adds (1, 1, 0), which ends at (1, 1, 1).
  arm->SetLocalScale({0.f, 0.f, 1.f});
  animator->SetRuntimeAnimatorController(Controller(json::parse(R"({
    "parameters": [{"name": "Show", "type": "bool", "default": true}],
    "defaultState": "Hidden",
    "states": [{"name": "Hidden"},
               {"name": "Shown", "channels": [{"bone": "Arm", "kind": "pose", "scale": [1, 1, 0]},
                                              {"bone": "Leg", "kind": "bob", "amplitude": 0.1}]}],
    "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"param": "Show", "is": true}], "blend": 0.5}]})")));
  // Show is true by default, so the fade to Shown starts without any parameter being set.
  w.Frame();
  // Shown moves the leg with a bob but does not scale it. A scale set from outside after binding
  // must therefore survive the frames that follow.
  leg->SetLocalScale(glm::vec3(3.f));
  // 15 frames are 0.25 s of the 0.5 s fade. The scale grows by about 0.033 a frame, so the
  // tolerance allows for one frame of difference.
  w.Frames(15);
  EXPECT_NEAR(arm->localScale().x, 0.5f, 0.04f) << "half way through the crossfade";
  w.Frames(30);
  EXPECT_EQ(arm->localScale(), glm::vec3(1.f, 1.f, 1.f));
  EXPECT_EQ(leg->localScale(), glm::vec3(3.f));

  // The rebind itself has to restore the rest scale, as a disabled animator does not pose
  // anything. The 10 frames show that the fade does not start again meanwhile.
  animator->SetEnabled(false);
  animator->Rebind();
  w.Frames(10);
  EXPECT_EQ(arm->localScale(), glm::vec3(0.f, 0.f, 1.f));
  animator->SetEnabled(true);
  animator->Rebind();
  // Two frames are at most 2/30 of the fade, about 0.07. A fade that resumed where it had been
  // would be far above 0.2.
  w.Frames(2);
  EXPECT_GT(arm->localScale().x, 0.f);
  EXPECT_LT(arm->localScale().x, 0.2f) << "shown again from the start";
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingHoldThePoseExactly) {
  animator->SetRuntimeAnimatorController(Controller(Machine()));
  // Stops in the middle of a swing, so holding the pose can be told apart from going back to rest.
  w.Frames(7);
  // Mode 0 holds with speed 0, mode 1 by disabling; both have to behave the same.
  for (int mode = 0; mode < 2; ++mode) {
    const glm::vec3 p = arm->localPosition();
    const glm::quat r = arm->localRotation();
    if (mode == 0)
      animator->speed = 0.f;
    else
      animator->SetEnabled(false);
    animator->SetTrigger("Float");
    w.Frames(20);
    // Exact equality is meant here: a held pose is not computed again with small rounding
    // differences.
    EXPECT_EQ(arm->localPosition(), p) << mode;
    EXPECT_EQ(arm->localRotation(), r) << mode;
    EXPECT_EQ(animator->currentStateName(), "Idle") << "nothing is taken while held, mode " << mode;
    // The trigger is still pending after the hold. Left set, it would take the animator to Float
    // on resuming, and the second round expects Idle.
    animator->ResetTrigger("Float");
    animator->speed = 1.f;
    animator->SetEnabled(true);
    w.Frames(3);
    EXPECT_NE(arm->localRotation(), r) << "it plays on, mode " << mode;
  }
}

TEST_F(AnimatorTest, DoubleSpeedPlaysTwiceAsFar) {
  json j = {{"states", {{{"name", "A"}, {"channels", {{{"bone", "Arm"}, {"kind", "spin"}, {"rate", 10}}}}}}}};
  animator->SetRuntimeAnimatorController(Controller(j));
  animator->speed = 2.f;
  // 30/60 s at speed 2 is 1 s of animation, and at a rate of 10 degrees per second that is 10
  // degrees.
  w.Frames(31);  // 30 frames of 1/60 s after the first
  // Multiplying by the inverse of the rest rotation leaves only what the channel added.
  const float degrees =
      glm::degrees(glm::angle(glm::inverse(engine::Transform::EulerToQuat({0, 20, 0})) * arm->localRotation()));
  EXPECT_NEAR(degrees, 10.f, 1e-3f);
}

TEST_F(AnimatorTest, CrossfadeIsLinearAndEndsExactlyOnTheNewState) {
  animator->SetRuntimeAnimatorController(Controller(Machine(1.f)));
  w.Frame();
  const glm::quat rest = engine::Transform::EulerToQuat({0, 20, 0});
  animator->SetBool("Run", true);  // Idle (at its t = 0 pose: no swing yet) to Run over 1 s
  // Half of the 1 s fade: half the pose's height of 1 gives 0.5, and half its turn of 90 degrees
  // gives 45.
  w.Frames(30);
  ASSERT_TRUE(animator->isInTransition());
  // The Idle swing was at its zero crossing when the fade began, so half of the Run pose shows.
  EXPECT_NEAR(arm->localPosition().y, restArm.y + 0.5f, 1e-3f);
  const float degrees = glm::degrees(glm::angle(glm::inverse(rest) * arm->localRotation()));
  EXPECT_NEAR(degrees, 45.f, 0.1f);
  // 61 frames in all, just past the end of the fade, so the pose has to be complete and no longer
  // blended.
  w.Frames(31);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_FLOAT_EQ(arm->localPosition().y, restArm.y + 1.f);

  // Back to a state without channels: after its fade the rest pose is restored exactly.
  animator->SetBool("Run", false);
  // 10 frames into a fade of 60 the arm still has to be off its rest pose. A jump straight to rest
  // would fail here.
  w.Frames(10);
  EXPECT_NE(arm->localPosition(), restArm);
  w.Frames(60);
  EXPECT_EQ(animator->currentStateName(), "Still");
  // Rest is compared exactly, so the end of a fade has to write the captured values back and not a
  // blend that merely comes close.
  EXPECT_EQ(arm->localPosition(), restArm);
  EXPECT_EQ(arm->localRotation(), rest);
}

TEST_F(AnimatorTest, SwappingTheControllerRebindsAndKeepsSharedParameters) {
  animator->SetRuntimeAnimatorController(Controller(Machine()));
  w.Frame();
  animator->SetBool("Run", true);
  animator->SetBool("Calm", true);
  // The blend is 0, so Run is fully reached and the arm is off its rest when the controllers are
  // swapped.
  w.Frames(5);
  ASSERT_EQ(animator->currentStateName(), "Run");
  ASSERT_NE(arm->localPosition(), restArm);

  // The new controller has Run (kept), Calm as a trigger (another type: default), and its own Wave.
  auto other = Controller(json::parse(R"({
    "parameters": [{"name": "Run", "type": "bool"}, {"name": "Calm", "type": "trigger"},
                   {"name": "Wave", "type": "bool", "default": true}],
    "defaultState": "Panic",
    "states": [{"name": "Calm"}, {"name": "Panic", "channels": [{"bone": "Leg", "kind": "pose", "position": [0, 2, 0]}]}],
    "transitions": [{"from": "Panic", "to": "Calm", "conditions": [{"param": "Calm"}]}]})"));
  // The checks down to Wave run before any frame, so the swap itself has to reset the state,
  // restore the bones and carry the parameters over. A value is kept only where name and type both
  // match.
  animator->SetRuntimeAnimatorController(other);
  EXPECT_EQ(animator->runtimeAnimatorController(), other);
  EXPECT_EQ(animator->currentStateName(), "Panic");
  EXPECT_EQ(arm->localPosition(), restArm) << "bones the new controller does not drive go back to rest";
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Calm"));
  EXPECT_TRUE(animator->GetBool("Wave"));
  // Had Calm's old true value been carried over into the trigger, Panic would have moved on to
  // Calm within these frames.
  w.Frames(3);
  EXPECT_NEAR(leg->localPosition().y, -0.1f + 2.f, 1e-6f);
  EXPECT_EQ(animator->currentStateName(), "Panic");

  // Swapping back binds the rest captured anew, not the pose in progress.
  animator->SetRuntimeAnimatorController(Controller(Machine()));
  // Neither Idle nor Run drives the leg, so it shows the rest pose alone. Had the swap captured
  // the leg where Panic held it, at 1.9, it would stay there.
  w.Frames(3);
  EXPECT_NEAR(leg->localPosition().y, -0.1f, 1e-6f);
}

// Each text breaks one rule. Together they also show that "Any" is a valid source but not a way
// round the need for a condition, and that a condition on a bool must say which value it waits
// for, while one on a trigger need not, as in Machine.
TEST_F(AnimatorTest, ControllerFilesAreCheckedAndProblemsNamed) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"states": [{"name": "A"}], "loop": true})", "controller: loop: unknown key"},
      {R"({"states": []})", "states: expected at least one state"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state B"},
      {R"({"states": [{"name": "A", "channels": [{"bone": "X", "kind": "wiggle"}]}]})", "states[0].channels[0]: kind"},
      {R"({"states": [{"name": "A", "channels": [{"bone": "X", "kind": "bob", "rate": 2}]}]})",
       "states[0].channels[0]: rate: unknown key"},
      {R"({"states": [{"name": "A", "channels": [{"bone": "X", "kind": "swing", "axis": [0, 0, 0]}]}]})",
       "axis: expected a non-zero direction"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "conditions": []}]})",
       "transitions[0]: to: no state B"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "conditions": []}]})",
       "transitions[0]: conditions: expected at least one condition"},
      {R"({"parameters": [{"name": "Run", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "Any", "to": "A", "conditions": [{"param": "Run"}]}]})",
       "is: expected a boolean"},
      {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}],
           "transitions": [{"from": "Any", "to": "A", "conditions": [{"param": "Stop"}]}]})",
       "param: no parameter Stop"},
      {R"({"parameters": [{"name": "Go", "type": "int"}], "states": [{"name": "A"}]})", "parameters[0]: type"},
  };
  for (const Case& c : cases) {
    try {
      Controller(json::parse(c.text));
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      // The message has to start with the file's path, while the detail may stand anywhere after
      // it, so only the fragment naming the problem is fixed.
      EXPECT_EQ(what.rfind("content/Animators/Test.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST_F(AnimatorTest, ContentFieldLoadsTheControllerAsset) {
  // The files are written before Instantiate, since the scene object refers to its controller by
  // asset path. The controller gives no defaultState, so its single state plays.
  w.WriteContent("Animators/Wobble",
                 R"({"parameters": [{"name": "Run", "type": "bool", "default": true}],
                     "states": [{"name": "Wobble", "channels": [{"bone": "Top", "kind": "spin", "rate": 90}]}]})");
  w.WriteContent("Things/Top", R"({"objects": [{"name": "Toy", "components": [
      {"type": "Animator", "controller": {"asset": "Animators/Wobble"}, "speed": 0.5}],
      "children": [{"name": "Top"}]}]})");
  engine::GameObject* toy = w.resources->Instantiate(*w.world, "Things/Top").front();
  auto* a = toy->GetComponent<engine::Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed, 0.5f);
  // Loading the path again has to yield the same object, so the component shares the loaded
  // controller and does not hold a copy of its own.
  EXPECT_EQ(a->runtimeAnimatorController(), w.resources->LoadAsset<engine::AnimatorController>("Animators/Wobble"));
  EXPECT_TRUE(a->GetBool("Run"));
  // The first frame adds no time, so 60 frames count: 1 s * 0.5 * 90 degrees per second = 45. Top
  // has no rotation of its own, so its angle can be read directly.
  w.Frames(61);  // one second at half speed: 45 degrees
  const glm::quat r = toy->transform().Find("Top")->localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(r)), 45.f, 1e-3f);
}

}  // namespace
