/*
 * Runs tweens through a test world one frame at a time and checks the values their setters
 * receive, the transform fields they change and how often they complete. Tweens are started on
 * objects of the fixture's world, and calls to Frame or Frames then advance them at 60 frames a
 * second. Setters and completion callbacks write into test locals by reference, so a tween has to
 * end or die before those locals do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace glm {
// Lives in glm because GoogleTest finds PrintTo by argument-dependent lookup. Nine significant
// digits tell any two floats apart, so a mismatch of one rounding step shows in the failure text.
void PrintTo(const vec3& v, std::ostream* os) {
  *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { w.Frame(); }  // frame 0 has no delta; tweens below start with a full frame
  GameObject& Make(const std::string& name) { return w.world->CreateObject(name); }
  testutil::TestWorld w;
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  struct Case {
    const char* what;
    std::optional<Ease> ease;
    float atQuarter, atHalf;
  };
  const Case cases[] = {
      {"default", std::nullopt, 0.4375f, 0.75f},
      {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
      {"Linear", Ease::Linear, 0.25f, 0.5f},
      {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts outside the 0 to 1 range, so a setter that is not called can't pass for an early
    // value.
    float value = -1.f;
    Tween tween = TweenFloat(Make("T"), 0.f, 1.f, 1.f, [&](float v) { value = v; });
    // The nullopt case skips SetEase and so must match the OutQuad row: a quarter of the way in, 1
    // - 0.75² = 0.4375.
    if (c.ease) tween.SetEase(*c.ease);
    w.Frames(15);  // 0.25 s
    EXPECT_NEAR(value, c.atQuarter, 1e-4f);
    w.Frames(15);
    EXPECT_NEAR(value, c.atHalf, 1e-4f);
    // 70 frames in total outlast the 60-frame tween, which ends before the value it captured by
    // reference goes out of scope.
    w.Frames(40);
  }
}

TEST_F(TweenTest, LandsExactlyOnItsTargetAndCompletesOnce) {
  // Values where from + (to - from) * 1 misses `to` by a rounding step.
  const glm::vec3 from{-6.03797007f, 5.78558731f, 0.1f};
  const glm::vec3 to{5.56778431f, -5.55750895f, 0.7f};
  struct Case {
    const char* what;
    std::function<Tween(Transform&)> start;
    std::function<glm::vec3(const Transform&)> read;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"scale", [&](Transform& t) { return TweenScale(t, to, 0.35f); },
       [](const Transform& t) { return t.localScale(); }, to},
      {"position", [&](Transform& t) { return TweenPosition(t, to, 0.35f); },
       [](const Transform& t) { return t.position(); }, to},
      {"local height",
       [&](Transform& t) { return TweenLocalHeight(t, to.y, 0.35f); },
       [](const Transform& t) { return t.localPosition(); },
       {from.x, to.y, from.z}},
  };
  for (Ease ease : {Ease::OutQuad, Ease::Linear, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", ease " << static_cast<int>(ease));
      // A new object per case, with no parent, so the world position read back equals the local
      // one set here.
      Transform& t = Make("T").transform();
      t.SetLocalPosition(from);
      t.SetLocalScale(from);
      int completions = 0;
      c.start(t).SetEase(ease).OnComplete([&] { ++completions; });
      // 0.35 s is about 21 frames; the rest would expose a second completion or a late write.
      w.Frames(40);
      // Exact comparison on purpose: a tolerance would hide an end value that is computed instead
      // of set to the target.
      EXPECT_EQ(c.read(t), c.expected);
      EXPECT_EQ(completions, 1);
    }
    SCOPED_TRACE("float");
    float value = 0.f;
    int completions = 0;
    TweenFloat(Make("F"), -7.06542873f, 9.13071251f, 0.35f, [&](float v) { value = v; }).SetEase(ease).OnComplete([&] {
      ++completions;
    });
    w.Frames(40);
    EXPECT_EQ(value, 9.13071251f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothWriteUntilTheFirstEnds) {
  GameObject& object = Make("T");
  std::vector<std::string> writes;  // this frame's writers, in order
  float value = 0.f;
  TweenFloat(object, 0.f, 1.f, 0.25f, [&](float v) {
    writes.push_back("short");
    value = v;
  });
  TweenFloat(object, 0.f, 10.f, 0.5f, [&](float v) {
    writes.push_back("long");
    value = v;
  });
  int bothFrames = 0;
  for (int frame = 0; frame < 40; ++frame) {
    writes.clear();
    w.Frame();
    if (writes == std::vector<std::string>{"short", "long"}) {
      ++bothFrames;
      // Equality with frame + 1 means no earlier frame lacked either writer.
      EXPECT_EQ(bothFrames, frame + 1) << "both write from the start, in creation order";
    } else if (!writes.empty()) {
      EXPECT_EQ(writes, std::vector<std::string>{"long"}) << "frame " << frame;
    }
  }
  EXPECT_GE(bothFrames, 15);
  // 0.25 s is 15 frames; a sixteenth is allowed because summed float deltas can fall just short of
  // the duration.
  EXPECT_LE(bothFrames, 16);
  EXPECT_EQ(value, 10.f) << "the later tween writes last";
}

TEST_F(TweenTest, DiesWithItsObjectWithoutCompleting) {
  GameObject& doomed = Make("Doomed");
  GameObject& bystander = Make("Bystander");
  int doomedWrites = 0, doomedCompletions = 0, bystanderCompletions = 0;
  TweenFloat(doomed, 0.f, 1.f, 0.5f, [&](float) { ++doomedWrites; }).OnComplete([&] { ++doomedCompletions; });
  TweenScale(doomed.transform(), {2, 2, 2}, 0.5f).OnComplete([&] { ++doomedCompletions; });
  TweenFloat(bystander, 0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { ++bystanderCompletions; });
  w.Frames(10);
  // The scale tween, started from the transform, counts towards the same object as the float
  // tween. Both are 10 frames into 30.
  EXPECT_EQ(w.world->tweens().CountFor(doomed), 2);
  const int writesBefore = doomedWrites;

  w.world->Destroy(doomed);
  // Twice the tweens' whole length, so a survivor would have completed; the bystander shows that
  // the system kept running.
  w.Frames(60);
  EXPECT_EQ(doomedWrites, writesBefore) << "no write once the object is going";
  EXPECT_EQ(doomedCompletions, 0);
  EXPECT_EQ(bystanderCompletions, 1);
}

}  // namespace
}  // namespace engine
