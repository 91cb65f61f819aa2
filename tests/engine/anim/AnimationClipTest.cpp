/*
 * Checks keyframe clips from the bottom up: a curve's value at a time, the mapping of elapsed time
 * into the clip, the reading of clips from JSON, and last an Animation component that poses
 * objects in a test world. The plain tests need no world and compare against numbers worked out by
 * hand. The fixture builds its clip in code and steps the world frame by frame, so its expected
 * poses follow from the number of frames and the time scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"

namespace engine {
namespace {

using Curve = AnimationClip::Curve;

// Spreads each number v over the axes as (v, 2v, -v). One expected number then checks all three
// axes, and a curve that mixed them up would fail.
Curve Keys(AnimationClip::Interpolation interpolation, std::initializer_list<std::pair<float, float>> keys) {
  Curve c;
  c.interpolation = interpolation;
  for (const auto& [t, v] : keys) c.keys.push_back({t, glm::vec3(v, 2.f * v, -v)});
  return c;
}

TEST(AnimationClip, CurvesHoldTheirEndsAndInterpolateBetweenKeys) {
  using I = AnimationClip::Interpolation;
  const struct {
    const char* what;
    Curve curve;
    float time, expected;
  } kCases[] = {
      {"before the first key", Keys(I::Linear, {{0.2f, 1.f}, {0.6f, 3.f}}), 0.f, 1.f},
      {"on a key", Keys(I::Linear, {{0.2f, 1.f}, {0.6f, 3.f}}), 0.6f, 3.f},
      {"after the last key", Keys(I::Smooth, {{0.2f, 1.f}, {0.6f, 3.f}}), 5.f, 3.f},
      {"a single key", Keys(I::Smooth, {{0.5f, 4.f}}), 0.1f, 4.f},
      {"linear midpoint", Keys(I::Linear, {{0.f, 0.f}, {0.5f, 1.f}, {1.f, 3.f}}), 0.25f, 0.5f},
      // Hermite: the middle key's slope comes from its neighbours (3 per second), the first key is flat.
      {"smooth midpoint", Keys(I::Smooth, {{0.f, 0.f}, {0.5f, 1.f}, {1.f, 3.f}}), 0.25f, 0.3125f},
      {"smooth quarter of two keys", Keys(I::Smooth, {{0.f, 0.f}, {1.f, 1.f}}), 0.25f, 0.15625f},
  };
  // The smooth midpoint traced: 0.25 is half way (u = 0.5) through a 0.5 s segment from 0 to 1.
  // The end slope of 3 per second is 1.5 per segment, so the value is 0.5 - 0.125 * 1.5 = 0.3125.
  // With two keys both ends are flat, which leaves 3u² - 2u³ = 0.15625 at u = 0.25.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 v = c.curve.Evaluate(c.time);
    EXPECT_NEAR(v.x, c.expected, 1e-5f);
    EXPECT_NEAR(v.y, 2.f * c.expected, 1e-5f) << "every axis follows its own keys";
    EXPECT_NEAR(v.z, -c.expected, 1e-5f);
  }
}

TEST(AnimationClip, OnceHoldsTheEndAndLoopWrapsAround) {
  AnimationClip clip;
  clip.length = 0.8f;
  const struct {
    AnimationClip::WrapMode mode;
    float elapsed, expected;
  } kCases[] = {
      {AnimationClip::WrapMode::Once, 0.3f, 0.3f}, {AnimationClip::WrapMode::Once, 2.f, 0.8f},
      {AnimationClip::WrapMode::Loop, 0.3f, 0.3f}, {AnimationClip::WrapMode::Loop, 1.1f, 0.3f},
      {AnimationClip::WrapMode::Loop, 2.5f, 0.1f}, {AnimationClip::WrapMode::Once, -1.f, 0.f},
  };
  // With a length of 0.8, Loop takes 2.5 to 2.5 - 3 * 0.8 = 0.1, while Once clamps at both ends: 2
  // gives 0.8 and -1 gives 0.
  for (const auto& c : kCases) {
    clip.wrapMode = c.mode;
    EXPECT_NEAR(clip.ClipTime(c.elapsed), c.expected, 1e-5f) << c.elapsed;
  }
}

TEST(AnimationClip, ContentNamesTheFileAndTheBadKey) {
  const auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 0.5, "wrapMode": "Loop", "curves": [
        {"path": "Word", "property": "localScale", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 1, 1]}]}]})"),
                                            "Animations/Pop");
  // The clip is named after the last part of its asset path.
  EXPECT_EQ(clip->name, "Pop");
  EXPECT_EQ(clip->wrapMode, AnimationClip::WrapMode::Loop);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].path, "Word");
  EXPECT_EQ(clip->curves[0].property, AnimationClip::Property::LocalScale);

  // Messages are compared whole. They turn the asset path into content/<path>.json and then give
  // the place of the fault down to the array index, so a change of wording in the parser has to be
  // made here too.
  const struct {
    const char* json;
    const char* message;
  } kBad[] = {
      {R"({"length": 0})", "content/Animations/Bad.json: length: expected a number above 0"},
      {R"({"wrapMode": "Twice"})", "content/Animations/Bad.json: wrapMode: expected one of \"Once\" \"Loop\""},
      {R"({"speed": 1})", "content/Animations/Bad.json: speed: unknown key"},
      {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "content/Animations/Bad.json: curves[0].property: expected one of \"localPosition\" \"localEulerAngles\" "
       "\"localScale\""},
      {R"({"curves": [{"property": "localScale", "keys": [{"time": 0.5, "value": [0, 0, 0]},
                                                          {"time": 0.5, "value": [1, 1, 1]}]}]})",
       "content/Animations/Bad.json: curves[0].keys[1]: key times must increase"},
      {R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [0, 0]}]}]})",
       "content/Animations/Bad.json: curves[0].keys[0].value: expected an array of 3 numbers"},
      {R"({"curves": [{"keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "content/Animations/Bad.json: curves[0]: no \"property\""},
  };
  for (const auto& c : kBad) {
    try {
      AnimationClip::FromJson(nlohmann::json::parse(c.json), "Animations/Bad");
      // Reached only when FromJson returned without throwing, which means a bad clip was accepted.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// An "Effect" object with an Animation and a child "Word". The 0.5 s clip scales the child from 0
// to (1, 2, -1) and turns the object itself to (40, 80, -40) degrees.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    GameObject& root = w.world->CreateObject("Effect");
    child = &w.world->CreateObject("Word", &root.transform()).transform();
    animation = &root.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 0.5f;
    Curve scale = Keys(AnimationClip::Interpolation::Linear, {{0.f, 0.f}, {0.5f, 1.f}});
    scale.path = "Word";
    scale.property = AnimationClip::Property::LocalScale;
    Curve spin = Keys(AnimationClip::Interpolation::Linear, {{0.f, 0.f}, {0.5f, 40.f}});
    // No path is set here, so the curve drives the Animation's own object.
    spin.property = AnimationClip::Property::LocalEulerAngles;
    // A copy of the scale curve aimed at a name that no object has; the other two curves must
    // still play beside it.
    Curve missing = scale;
    missing.path = "Nobody";
    clip->curves = {scale, spin, missing};
    animation->clip = clip;
    w.Frame();  // the first frame has no delta
  }
  testutil::TestWorld w;
  Transform* child = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlayPosesTheFirstFrameAtOnceThenAdvancesOnScaledTime) {
  // 7 is a value the scale curve never yields, so it shows whether anything has posed the child.
  child->SetLocalScale(glm::vec3(7.f));
  EXPECT_FALSE(animation->isPlaying()) << "nothing plays until asked";
  w.Frame();
  EXPECT_EQ(child->localScale(), glm::vec3(7.f));

  animation->Play();
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(child->localScale(), glm::vec3(0.f)) << "the named child, at once";
  // Half speed makes 12 frames 0.1 s of the 0.5 s clip, one fifth of the way: the scale is 0.2 and
  // the turn is (8, 16, -8) degrees.
  w.world->time().timeScale = 0.5f;
  w.Frames(12);  // 0.2 s of clock, 0.1 s of game time
  EXPECT_NEAR(child->localScale().x, 0.2f, 1e-4f);
  const glm::quat turned = Transform::EulerToQuat({8.f, 16.f, -8.f});
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(animation->transform().localRotation(), turned)), 1.f, 1e-5f) << "its own object";
  w.world->time().timeScale = 1.f;
  // Another 0.5 s brings the total to 0.6 s, past the end of the clip.
  w.Frames(30);
  EXPECT_FALSE(animation->isPlaying()) << "a Once clip ends";
  EXPECT_EQ(child->localScale(), glm::vec3(1.f, 2.f, -1.f)) << "on its last frame";

  animation->Play();
  EXPECT_EQ(child->localScale(), glm::vec3(0.f)) << "played again from the start";
  // The mode is changed after Play and still has to take effect, so it is not fixed when playing
  // starts. 0.75 s wraps to 0.25 s, where the scale is 0.5.
  animation->clip->wrapMode = AnimationClip::WrapMode::Loop;
  w.Frames(45);  // 0.75 s: half way through the second round
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_NEAR(child->localScale().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
