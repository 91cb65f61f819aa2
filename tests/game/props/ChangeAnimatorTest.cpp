/*
 * Checks that ChangeAnimator swaps an animator's controller for a random candidate and that this
 * does not disturb gameplay randomness. Props sharing one candidate list run for a single frame,
 * then their controllers are compared with that list. A second generator with the same seed serves
 * as the undisturbed reference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "../hole/HoleFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/core/RandomStreams.h"
#include "game/props/ChangeAnimator.h"

namespace {

// One state is enough: the test only needs to see that the drawn controller is playing it.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
  return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "Idle"}]})"),
                                              "Animators/" + name);
}

using ChangeAnimatorTest = HoleFixture;

TEST_F(ChangeAnimatorTest, EachPropDrawsOneOfTheCandidatesOnTheCosmeticStream) {
  const auto start = Controller("Start");
  const std::vector<std::shared_ptr<engine::AnimatorController>> candidates = {Controller("A"), Controller("B"),
                                                                               Controller("C")};
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& o = world.CreateObject("Prop_" + std::to_string(i));
    auto& animator = o.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(start);
    auto& change = o.AddComponent<game::ChangeAnimator>();
    change.animator = &animator;
    change.anims = candidates;
    animators.push_back(&animator);
  }
  engine::GameObject& empty = world.CreateObject("NoCandidates");
  auto& unchanged = empty.AddComponent<engine::Animator>();
  unchanged.SetRuntimeAnimatorController(start);
  empty.AddComponent<game::ChangeAnimator>().animator = &unchanged;

  // Must be set up before the frame runs and with the same seed and stream names, so that its
  // gameplay stream stands where the world's stood before the draws.
  engine::Random fresh(random.seed());
  game::NameRandomStreams(fresh);
  RunFrames(1);
  std::set<std::string> picked;
  for (engine::Animator* a : animators) {
    const auto& c = a->runtimeAnimatorController();
    ASSERT_TRUE(c == candidates[0] || c == candidates[1] || c == candidates[2]);
    EXPECT_EQ(a->currentStateName(), "Idle") << "the drawn controller is bound and playing";
    picked.insert(c->name);
  }
  // If the draws are uniform, twelve props agree on one of three candidates only once in 3^11 =
  // 177147 runs.
  EXPECT_GT(picked.size(), 1u) << "props with the same candidates draw independently";
  EXPECT_EQ(unchanged.runtimeAnimatorController(), start) << "no candidates: nothing changes";
  // A draw taken from the gameplay stream would have moved it ahead of the reference, and the next
  // numbers would almost surely differ.
  EXPECT_EQ(random.Range(random.Stream(game::kGameplayStream), 0, 1000000),
            fresh.Range(fresh.Stream(game::kGameplayStream), 0, 1000000))
      << "a cosmetic draw leaves the gameplay stream alone";
}

}  // namespace
