/*
 * Plays people through scripted frames beside the hole and the magnet and compares their flags,
 * animation, velocity and place with hand-computed values. Most behaviour sits in a table: each
 * row gives a setup, a script called before every frame and the expected end state, and one
 * parameterised test runs them all on the CharacterFixture world. Expected positions are derived
 * from speed times number of steps, so changing a frame count means changing the position too.
 * Separate tests cover exact landing and the SimpleCharacter, which is also compared with a
 * Character under the same pull.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "CharacterFixture.h"

namespace {

using Script = std::function<void(CharacterFixture&, game::Character&, int frame)>;

// The point reached after going distance from one point straight towards another, without stopping
// at the target. The points must differ, as normalising a zero vector gives no usable direction.
glm::vec3 Along(glm::vec3 from, glm::vec3 to, float distance) {
  return from + glm::normalize(to - from) * distance;
}

// One state of a person: how it is set up, what happens before which frame,
// and what it shows after the last one. The hole sits at the origin, the
// magnet (when used) at kMagnet; frame 0 has no delta, so k frames move k - 1 steps.
struct Case {
  const char* name;
  bool chaser;
  glm::vec3 start;
  float followSpeed;
  // A change made before frame 10 leaves frames 0 to 9 to move in, which is 9 steps: from x = 3 at
  // speed 1.5 that ends at 3 - 1.5 * 9 / 60 = 2.775.
  int frames;
  // May be null, in which case the frames run undisturbed.
  Script script;  // called before every frame
  bool follow;
  bool isFloat;
  bool run;
  bool spike;
  float animatorSpeed;
  const char* state;   // the animator's state at the end
  glm::vec3 position;  // x and z always; y too unless the person falls (velocityY != 0)
  // Also selects the height check: exactly 0 compares y with the position, any other value expects
  // y to have dropped below it.
  float velocityY;
  // The zero vector means the direction is not checked. A given one must have unit length, since
  // it goes straight into a dot product.
  glm::vec3 facing{0.f};  // expected forward, when given
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

constexpr glm::vec3 kMagnet{0.f, 1.f, 0.f};
constexpr float kStep = 1.f / 60.f;

// Has the signature of a Script, so a row can name it directly or call it from its own lambda. It
// acts before frame 0 alone, so the pull is on from the start.
void Magnet(CharacterFixture& f, game::Character&, int frame) {
  if (frame != 0) return;
  f.magnet->transform().SetPosition(kMagnet);
  f.gm->isMagnetPowerUp = true;
}
// Turns a one-time action into a script. The action is captured by value because the table keeps
// the script long after this call has returned.
Script At(int at, std::function<void(CharacterFixture&, game::Character&)> act) {
  return [at, act](CharacterFixture& f, game::Character& c, int frame) {
    if (frame == at) act(f, c);
  };
}
// The hole moves away to x = 5 while the person, already dropping near it, is placed at height y.
Script HoleLeavesWithBodyAt(float y) {
  // Clearing the velocity restarts the fall at frame 10. Over 30 frames a person that goes on
  // dropping gains speed in frames 10 to 29, hence -20 * kStep in the sunk row. The two rows use
  // -0.05 and -0.049 to sit on either side of the sink line.
  return At(10, [y](CharacterFixture& f, game::Character& c) {
    f.player->transform().SetPosition({5, 0, 0});
    c.transform().SetPosition({0.5f, y, 0});
    CharacterFixture::BodyOf(c).SetVelocity(glm::vec3(0.f));
  });
}

// Where 61 frames of magnet pull end: 60 steps at twice 1.5 cover 3 units of the √10 ≈ 3.162 to
// the magnet, so the person is still about 0.16 short of it. It is defined ahead of the table
// because the rows copy it while they are initialised.
const glm::vec3 kPulled = Along({3, 0, 0}, kMagnet, 2.f * 1.5f * 60 * kStep);

// clang-format off
const Case kCases[] = {
    // name, chaser, start, followSpeed, frames, script,
    //   follow, isFloat, run, spike, animatorSpeed, state, position, velocityY[, facing]
    {"WaitsWhileABlockingPanelShows", true, {3, 0, 0}, 1.5f, 40,
     [](CharacterFixture& f, game::Character&, int frame) {
       if (frame == 0) f.panel->SetActive(true);
       // The panel is still up, so the row expects no ice spike and an animator speed of 1.
       if (frame == 20) f.gm->isFreezePowerUp = true;  // not even the freeze gets through
     },
     true, false, false, false, 1.f, "Idle", {3, 0, 0}, 0.f},
    {"PollsEveryTenthOfASecondUntilThePanelGoes", true, {3, 0, 0}, 1.5f, 40,
     [](CharacterFixture& f, game::Character&, int frame) {
       if (frame == 0) f.panel->SetActive(true);
       // Frame 30 falls at 0.5 s, on a tenth of a second, so the chase starts in that very frame.
       // Frames 30 to 39 make 10 steps: 3 - 1.5 * 10 / 60 = 2.75.
       if (frame == 30) f.panel->SetActive(false);
     },
     true, false, true, false, 1.f, "Run", {3 - 1.5f * 10 * kStep, 0, 0}, 0.f},
    {"ChasesAtFollowSpeedFacingTheHoleWithTilt", true, {3, 0.4f, 0}, 1.5f, 31, nullptr,
     true, false, true, false, 1.f, "Run", Along({3, 0.4f, 0}, {0, 0, 0}, 1.5f * 30 * kStep), 0.f,
     glm::normalize(glm::vec3(-3, -0.4f, 0))},
    {"LandsOnTheHoleWhenWithinOneStep", true, {0.8f, 0, 0}, 60.f, 2, nullptr,
     true, false, true, false, 1.f, "Idle", {0, 0, 0}, 0.f},
    {"DropsWithinReachOfTheHoleWithAnExtraDownwardPull", true, {0.5f, 0, 0}, 1.5f, 31, nullptr,
     false, false, false, false, 1.f, "Idle", {0.5f, 0, 0}, -30 * kStep},
    {"ASunkPersonDoesNotChaseAgain", true, {0.5f, 0, 0}, 1.5f, 30, HoleLeavesWithBodyAt(-0.05f),
     false, false, false, false, 1.f, "Idle", {0.5f, 0, 0}, -20 * kStep},
    {"ChasesAgainFromAboveTheSinkLineKeepingRun", true, {0.5f, 0, 0}, 1.5f, 30, HoleLeavesWithBodyAt(-0.049f),
     true, false, false, false, 1.f, "Idle", Along({0.5f, -0.049f, 0}, {5, 0, 0}, 1.5f * 20 * kStep), 0.f},
    {"MagnetPullsAtTwiceFollowSpeedAndFloatFiresOnce", true, {3, 0, 0}, 1.5f, 61, Magnet,
     true, true, true, false, 1.f, "Float", kPulled, 0.f, glm::normalize(kMagnet - glm::vec3(3, 0, 0))},
    {"FloatingKeepsRunWhenTheLevelThenEnds", true, {3, 0, 0}, 1.5f, 64,
     [](CharacterFixture& f, game::Character& c, int frame) {
       Magnet(f, c, frame);
       // Frames 0 to 60 have already made the 60 steps to kPulled. The row expects that same place
       // after frame 63, so the win must stop the pull at once.
       if (frame == 61) f.player->isWin = true;
     },
     false, true, true, false, 1.f, "Float", kPulled, 0.f},
    {"StopsInTheFrameTheLevelIsWon", true, {3, 0, 0}, 1.5f, 11,
     At(10, [](CharacterFixture& f, game::Character&) { f.player->isWin = true; }),
     false, false, false, false, 1.f, "Run", {3 - 1.5f * 9 * kStep, 0, 0}, 0.f},
    {"StopsWhenTheLevelIsFailed", true, {3, 0, 0}, 1.5f, 20,
     At(10, [](CharacterFixture& f, game::Character&) { f.player->isFail = true; }),
     false, false, false, false, 1.f, "Idle", {3 - 1.5f * 9 * kStep, 0, 0}, 0.f},
    {"FreezeShowsTheIceSpikeAndHoldsTheAnimation", true, {3, 0, 0}, 1.5f, 20,
     At(10, [](CharacterFixture& f, game::Character&) { f.gm->isFreezePowerUp = true; }),
     false, false, false, true, 0.f, "Run", {3 - 1.5f * 9 * kStep, 0, 0}, 0.f},
    {"FreezeHoldsBystandersToo", false, {3, 0, 0}, 1.5f, 20,
     At(10, [](CharacterFixture& f, game::Character&) { f.gm->isFreezePowerUp = true; }),
     false, false, false, true, 0.f, "Idle", {3, 0, 0}, 0.f},
    {"ABystanderIgnoresTheMagnet", false, {3, 0, 0}, 1.5f, 60, Magnet,
     false, false, false, false, 1.f, "Idle", {3, 0, 0}, 0.f},
    {"WithoutItsPlayerAChaserStandsStill", true, {3, 0, 0}, 1.5f, 30,
     At(0, [](CharacterFixture&, game::Character& c) { c.player = nullptr; }),
     true, false, true, false, 1.f, "Run", {3, 0, 0}, 0.f},
};
// clang-format on

class CharacterStates : public CharacterFixture, public ::testing::WithParamInterface<Case> {};

// Runs one row of the table. Frames are run one at a time so that the script can act between them,
// and the checks see the state left by the last frame.
TEST_P(CharacterStates, FlagsAnimationAndPlacementAfterTheFrames) {
  const Case& c = GetParam();
  game::Character& person = Person(c.chaser, c.start, c.followSpeed);
  for (int frame = 0; frame < c.frames; ++frame) {
    if (c.script) c.script(*this, person, frame);
    RunFrames(1);
  }
  engine::Animator& animator = AnimatorOf(person);
  EXPECT_EQ(person.follow, c.follow);
  EXPECT_EQ(person.isFloat, c.isFloat);
  EXPECT_EQ(animator.GetBool("Run"), c.run);
  EXPECT_FALSE(animator.GetBool("Float")) << "a fired trigger is consumed at the next frame, and fires only once";
  EXPECT_EQ(person.iceSPike->activeSelf(), c.spike);
  EXPECT_EQ(animator.speed, c.animatorSpeed);
  EXPECT_EQ(std::string(animator.currentStateName()), c.state);
  const glm::vec3 p = person.transform().position();
  EXPECT_NEAR(p.x, c.position.x, 1e-4f);
  EXPECT_NEAR(p.z, c.position.z, 1e-4f);
  if (c.velocityY == 0.f) {
    EXPECT_NEAR(p.y, c.position.y, 1e-4f);
  } else {
    EXPECT_LT(p.y, c.position.y) << "it falls";
  }
  EXPECT_NEAR(BodyOf(person).velocity().y, c.velocityY, 1e-4f);
  if (c.facing != glm::vec3(0.f)) {
    // For unit vectors this allows a deviation of roughly a quarter of a degree.
    EXPECT_GT(glm::dot(person.transform().forward(), c.facing), 0.99999f);
  }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Character, CharacterStates, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// One step at speed 60 is 1 unit and the goal is about 0.896 away, so the step would overshoot.
// The comparison is exact on purpose: the person must take over the goal's position rather than
// come near it.
TEST_F(CharacterFixture, LandingOnTheGoalIsExact) {
  game::Character& person = Person(true, {0.8f, 0.25f, -0.3f}, 60.f);
  const glm::vec3 goal{0.1f, 0.f, 0.2f};
  player->transform().SetPosition(goal);
  RunFrames(2);
  EXPECT_EQ(person.transform().position(), goal);
}

using SimpleCharacterTest = CharacterFixture;

TEST_F(SimpleCharacterTest, SwapsItsControllerOnceOnTheFirstFrameOfThePull) {
  game::SimpleCharacter& person = Simple({3, 0, 0}, 1.5f);
  engine::Animator& animator = AnimatorOf(person);
  magnet->transform().SetPosition(kMagnet);
  RunFrames(10);
  EXPECT_EQ(animator.runtimeAnimatorController(), idle) << "idle until the magnet";
  EXPECT_FALSE(person.follow);
  EXPECT_EQ(person.transform().position(), glm::vec3(3, 0, 0));

  // The panel goes up before the magnet is switched on, so there is no frame in which the pull
  // could slip through.
  panel->SetActive(true);
  gm->isMagnetPowerUp = true;
  RunFrames(5);
  EXPECT_EQ(animator.runtimeAnimatorController(), idle) << "not while input is blocked";
  panel->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(animator.runtimeAnimatorController(), floating);
  EXPECT_TRUE(person.follow);

  // Whatever changes the controller afterwards, it is not swapped again.
  animator.SetRuntimeAnimatorController(idle);
  // Both fixture controllers are built from the same JSON, so the Float state can be reached on
  // the idle one as well.
  RunFrames(60);
  EXPECT_EQ(animator.runtimeAnimatorController(), idle);
  EXPECT_TRUE(person.isFloat);
  EXPECT_EQ(animator.currentStateName(), "Float");
}

TEST_F(SimpleCharacterTest, ApproachesTheMagnetLikeACharacterAndKeepsGoingAfterTheLevelEnds) {
  // The two start as mirror images about the magnet, at equal distance and speed, so their
  // distances can be compared directly.
  game::SimpleCharacter& simple = Simple({3, 0, 0}, 1.5f);
  game::Character& chaser = Person(true, {-3, 0, 0}, 1.5f);
  magnet->transform().SetPosition(kMagnet);
  gm->isMagnetPowerUp = true;
  auto distance = [&](engine::Component& c) { return glm::length(c.transform().position() - kMagnet); };
  RunFrames(21);
  // 21 frames make 20 steps of 0.05, so 1 unit is gone from the initial 3.162.
  EXPECT_NEAR(distance(simple), glm::length(glm::vec3(3, -1, 0)) - 2 * 1.5f * 20 * kStep, 1e-4f);
  EXPECT_NEAR(distance(simple), distance(chaser), 1e-5f);

  player->isWin = true;
  const glm::vec3 chaserAt = chaser.transform().position();
  const float before = distance(simple);
  // The clock is already running, so all 10 of these frames are steps: the SimpleCharacter gets
  // another 0.5 closer.
  RunFrames(10);
  EXPECT_EQ(chaser.transform().position(), chaserAt) << "a Character stops with the level";
  EXPECT_NEAR(distance(simple), before - 2 * 1.5f * 10 * kStep, 1e-4f) << "a SimpleCharacter does not";
}

}  // namespace
