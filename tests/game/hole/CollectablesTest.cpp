/*
 * Checks how items are held still at the start of a level and how a tipped person gets back up.
 * Angles are tested on plain quaternions without a world. The hold tests build a level, add an
 * item whose body already has its constraints, and step frames to see when those are loosened;
 * setting isEatStart by hand stands for the first swallow.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "HoleFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Character.h"
#include "game/flow/GameManager.h"
#include "game/hole/Collectables.h"

namespace {

TEST(CollectablesAngles, RotationsWithin45DegreesAreAlmostEqual) {
  // The real part comes first in this constructor, so this is no rotation at all.
  const glm::quat upright(1.f, 0.f, 0.f, 0.f);
  struct Case {
    float degrees;
    bool equal;
  } cases[] = {{0.f, true}, {30.f, true}, {44.9f, true}, {46.f, false}, {90.f, false}, {180.f, false}};
  // The cases next to the limit of 45 keep 0.1 and 1 degree away from it, more than the 0.05
  // allowed for rounding below.
  for (const Case& c : cases) {
    const glm::quat tipped = glm::angleAxis(glm::radians(c.degrees), glm::vec3(1, 0, 0));
    EXPECT_EQ(game::Collectables::AreRotationsAlmostEqual(tipped, upright, 45.f), c.equal) << c.degrees;
    EXPECT_NEAR(game::Collectables::AngleBetween(tipped, upright), c.degrees, 0.05f);
  }
  // q and -q are the same rotation.
  EXPECT_NEAR(game::Collectables::AngleBetween(upright, -upright), 0.f, 1e-4f);
}

class HoldTest : public HoleFixture {
 protected:
  // The body gets its constraints before the item is added, and the hold flags are set before any
  // frame runs.
  game::Collectables& Item(bool modeA, bool exceptY, bool rotationOnly, int constraints) {
    engine::GameObject& o = world.CreateObject("Crate");
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetConstraints(constraints);
    auto& item = o.AddComponent<game::Collectables>();
    item.isStaticForSecond = modeA;
    item.isStaticExceptY = exceptY;
    item.isStaticRotationForSecond = rotationOnly;
    return item;
  }
  int ConstraintsOf(game::Collectables& item) {
    return item.gameObject().GetComponent<engine::Rigidbody>()->constraints();
  }
};

TEST_F(HoldTest, ModeAFreesPositionAfterOneSecondAndEverythingAtTheFirstSwallow) {
  Build({5}, 40);
  auto& item = Item(true, true, false, engine::kFreezeAll);  // A wins over B when both are set
  RunFrames(30);
  // Half a second in, the hold is still complete.
  EXPECT_EQ(ConstraintsOf(item), engine::kFreezeAll);
  RunFrames(40);  // past 1.1 s
  EXPECT_EQ(ConstraintsOf(item), engine::kFreezeRotation);
  game::GameManager::Instance()->isEatStart = true;
  // The release need not come in the same frame as the flag; it has eight frames to show.
  RunFrames(8);
  EXPECT_EQ(ConstraintsOf(item), engine::kConstraintsNone);
}

TEST_F(HoldTest, ModeBKeepsTheConfiguredConstraintsUntilTheFirstSwallow) {
  Build({5}, 40);
  auto& item = Item(false, false, true, engine::kFreezeAll);
  // 2.5 s, well past the time at which the other mode frees the position.
  RunFrames(150);
  EXPECT_EQ(ConstraintsOf(item), engine::kFreezeAll);
  game::GameManager::Instance()->isEatStart = true;
  RunFrames(8);
  EXPECT_EQ(ConstraintsOf(item), engine::kConstraintsNone);
}

TEST_F(HoldTest, TippedPersonTurnsBackUprightUnlessItChasesTheHole) {
  Build({5}, 40);
  auto& person = Item(false, false, false, 0);
  person.isCharacter = true;
  engine::GameObject& chaserObject = world.CreateObject("Chaser");
  auto& chaser = chaserObject.AddComponent<game::Collectables>();
  chaser.isCharacter = true;
  chaserObject.AddComponent<game::Character>().toFollowHole = true;
  // Runs while both still stand upright, before they are tipped.
  RunFrames(2);
  const glm::quat tipped = glm::angleAxis(glm::radians(60.f), glm::vec3(0, 0, 1));
  person.transform().SetRotation(tipped);
  chaser.transform().SetRotation(tipped);
  RunFrames(2);
  EXPECT_TRUE(person.doRotate);
  RunFrames(70);  // the turn lasts 1 s
  EXPECT_FALSE(person.doRotate);
  EXPECT_NEAR(game::Collectables::AngleBetween(person.transform().rotation(), person.startRot), 0.f, 0.5f);
  // The chaser was tipped just as far and must still lie at that angle.
  EXPECT_NEAR(game::Collectables::AngleBetween(chaser.transform().rotation(), tipped), 0.f, 0.01f);
}

}  // namespace
