/*
 * Triggers the gameplay scene's visual effects and checks them by reading transforms, play counts,
 * child objects and label text instead of pixels. The fixture builds a fresh game for each test
 * and runs two frames so that the scene's objects are set up. A test then starts an effect,
 * advances by a number of frames and looks both midway and after the end, so the frame counts are
 * tied to the lengths of the effects. Objects looked up before a scene reload must be looked up
 * again after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/CoolEffect.h"
#include "game/effects/GameResource.h"
#include "game/effects/HoleMood.h"
#include "game/effects/ResourceManager.h"
#include "game/flow/GameStats.h"
#include "game/ui/CoinCounter.h"

namespace {

// The gameplay scene from the real content, headless.
class EffectsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the harness is built: the shown balance outlives a single game, and one
    // left by an earlier test would make the first level start with coins flying.
    game::CoinCounter::ForgetShownBalance();  // as in a fresh process
    game_ = std::make_unique<GameHarness>();
    Frames(2);
  }
  void Frames(int n) { game_->Frames(n); }
  engine::World& world() { return game_->world(); }

 private:
  std::unique_ptr<GameHarness> game_;
};

TEST_F(EffectsSceneTest, TheCelebrationIsSetUpAndHiddenUntilItPlays) {
  game::CoolEffect* effect = game::CoolEffect::Instance();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->gameObject().Path(), "CoolEffect") << "the scene's own, not a stand-in";
  ASSERT_EQ(effect->coolWorldSprites.size(), 5u);
  for (const auto& word : effect->coolWorldSprites) {
    ASSERT_TRUE(word && word->texture);
    EXPECT_GT(word->texture->width(), 2 * word->texture->height()) << "a word drawn from its description";
  }
  EXPECT_GE(effect->clips.size(), 2u);
  ASSERT_TRUE(effect->animation && effect->wordRenderer && effect->pfxFirework && effect->pfxWordTail);
  engine::Transform& word = effect->wordRenderer->transform();
  // Hidden here means a scale of zero. The renderer is still there, so the scale is what tells
  // whether the word can be seen.
  EXPECT_EQ(word.lossyScale().x, 0.f) << "nothing shows at the start";

  effect->Play({0.f, 1.f, 0.f});
  Frames(30);
  EXPECT_GT(word.lossyScale().x, 0.5f) << "the word is up";
  EXPECT_NE(effect->wordRenderer->sprite, nullptr);
  // Together with the 30 frames above this makes 90, by which the clip must have ended.
  Frames(60);
  EXPECT_FALSE(effect->isPlaying);
  EXPECT_FALSE(effect->animation->isPlaying());
  EXPECT_LT(word.lossyScale().x, 0.01f) << "and gone when its clip ends";
}

TEST_F(EffectsSceneTest, EveryPraiseWordEndsUprightFacingTheCamera) {
  game::CoolEffect* effect = game::CoolEffect::Instance();
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(effect && camera);
  ASSERT_TRUE(effect->wordRenderer->billboard) << "turned to the camera";
  const size_t words = effect->coolWorldSprites.size(), clips = effect->clips.size();
  // Grows to the least common multiple of the two counts: 5 words with 2 clips give 10 bursts,
  // with 3 clips 15.
  size_t bursts = words;
  while (bursts % clips) bursts += words;  // every word with every clip it meets
  for (size_t k = 0; k < bursts; ++k) {
    SCOPED_TRACE("burst " + std::to_string(k));
    effect->Play({0.f, 1.f, 0.f});
    // The word's edges on screen in the last frame it can be read, as the renderer places them.
    glm::vec2 up{0.f}, right{0.f};
    // The first 10 frames run whatever isPlaying says, and the limit of 120 ends the loop if the
    // effect never stops.
    for (int frame = 0; frame < 120 && (frame < 10 || effect->isPlaying); ++frame) {
      Frames(1);
      // Near zero scale the corners fall together and give no usable direction, so the last frame
      // at 0.2 or more counts. If there is none, up and right stay zero and the checks below fail.
      if (effect->wordRenderer->transform().lossyScale().x < 0.2f) continue;
      const auto corners = effect->wordRenderer->WorldCorners(camera->transform());
      // Corner 0 is the origin, corner 1 lies along the word's width and corner 3 along its
      // height. Converting to vec2 drops the depth.
      const glm::vec2 origin(camera->WorldToScreenPoint(corners[0]));
      right = glm::vec2(camera->WorldToScreenPoint(corners[1])) - origin;
      up = glm::vec2(camera->WorldToScreenPoint(corners[3])) - origin;
    }
    // Words come in list order and wrap around: with 5 words, burst 7 shows the one at index 2.
    EXPECT_EQ(effect->wordRenderer->sprite, effect->coolWorldSprites[k % words]);
    EXPECT_GT(up.y, 0.f) << "not upside down";
    // A sideways part of 2% of the height allows a tilt of about one degree.
    EXPECT_LT(std::abs(up.x), 0.02f * up.y) << "and not tilted";
    EXPECT_GT(right.x, 0.f) << "nor mirrored";
  }
}

TEST_F(EffectsSceneTest, ACoinCollectedInTheLevelFliesIntoTheHudCounter) {
  game::ResourceManager* manager = game::ResourceManager::instance.get();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->enabled()) << "the set-up passed its checks";
  for (auto type : {game::ResourceManager::ResourseType::Coin, game::ResourceManager::ResourseType::Cube}) {
    engine::RectTransform* icon =
        type == game::ResourceManager::ResourseType::Coin ? manager->coinsIcon.get() : manager->cubeIcon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().parent()->parent()->gameObject().Path(), "Canvas/inGameScreen/TopBand");
    // The icon's own look has children too: count the flying ones.
    auto flying = [icon] {
      int n = 0;
      // A destroyed icon may still be listed among the children, so it is left out explicitly.
      for (const engine::Transform* t : icon->transform().children())
        n += t->gameObject().name.rfind("Flying", 0) == 0 && !t->gameObject().isDestroyed();
      return n;
    };
    auto& resource = world().CreateObject("Pickup").AddComponent<game::GameResource>();
    // The type has to be set before collecting, as it decides which icon the pickup flies to.
    resource.resourseType = type;
    resource.CollectResource();
    EXPECT_EQ(flying(), 1) << "a flying icon from the template";
    Frames(40);
    EXPECT_EQ(flying(), 0) << "landed";
    // Any change of the icon's size on landing must be undone, or it would add up over many
    // pickups.
    EXPECT_EQ(icon->transform().localScale(), glm::vec3(1.f));
  }
}

TEST_F(EffectsSceneTest, TheHoleRejoicesOnAWinAndDroopsOnAFail) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "fail");
    // Each outcome needs a hole that has not reacted yet, so the second pass must not inherit the
    // first one's state.
    world().scenes().ReloadActiveScene();
    Frames(3);
    auto* mood = world().FindFirstActive<game::HoleMood>();
    ASSERT_NE(mood, nullptr);
    game::Player* player = mood->player.get();
    ASSERT_TRUE(player && player->leftEye && player->rightEye && mood->confetti) << "wired in every level";
    engine::Transform& eye = *player->leftEye;
    const glm::vec3 scale = eye.localScale();
    const float height = eye.parent()->localPosition().y;
    // Compared as a difference below, so the check does not depend on earlier plays.
    const int confettiBefore = mood->confetti->playCount();
    Frames(10);
    EXPECT_FALSE(mood->reacted()) << "nothing before the outcome";

    if (win)
      player->OnLevelWin();
    else
      player->OnLevelFail();
    Frames(60);
    EXPECT_TRUE(mood->reacted());
    // Compares height to width, so scaling the eye evenly does not count. An eye that starts as
    // wide as it is high must end below 0.7 of its width.
    EXPECT_LT(eye.localScale().y / eye.localScale().x, 0.7f * scale.y / scale.x) << "squashed: a squint or heavy lids";
    if (win) {
      EXPECT_EQ(mood->confetti->playCount(), confettiBefore + 1) << "the confetti goes off once";
      EXPECT_NEAR(eye.parent()->localPosition().y, height, 1e-3f) << "back down after the hop";
    } else {
      EXPECT_EQ(mood->confetti->playCount(), confettiBefore);
      // The sinking is read from the eye's parent, while the squash and the tilt are on the eye
      // itself.
      EXPECT_LT(eye.parent()->localPosition().y, height - 0.05f) << "the eyes sink";
      EXPECT_GT(std::abs(eye.localEulerAngles().z), 10.f) << "and tilt";
    }
  }
}

TEST_F(EffectsSceneTest, CoinsFlyIntoTheCounterWhenTheWalletGrewSinceTheLastLevel) {
  // Finds the counter anew on each call, because moving to the next level replaces the scene and
  // the counter with it.
  auto counter = [this] { return world().FindFirstActive<game::CoinCounter>(); };
  ASSERT_NE(counter(), nullptr);
  auto shown = [&] { return counter()->countText->text; };
  auto flying = [&] {
    int n = 0;
    for (const engine::Transform* t : counter()->icon->transform().children()) n += !t->gameObject().isDestroyed();
    return n;
  };
  EXPECT_EQ(shown(), std::to_string(game::GameStats::instance().GetCoins())) << "the wallet, not a placeholder";
  EXPECT_EQ(flying(), 0) << "nothing flies at the first level of a run";

  const int before = game::GameStats::instance().GetCoins();
  game::GameStats::instance().AddCoins(200);
  Frames(1);
  EXPECT_EQ(shown(), std::to_string(before + 200)) << "a change during a level shows at once";

  // Winning an early level moves on by itself with coins for the win: the next level opens with
  // the count the last one showed, ticking up as the coins land.
  world().FindFirstActive<game::HoleMood>()->player->OnLevelWin();
  // Waits for the payout instead of a fixed time, with 400 frames as the limit. A change in the
  // wallet marks the advance.
  int frames = 0;
  while (frames < 400 && game::GameStats::instance().GetCoins() == before + 200) Frames(1), ++frames;
  const int after = game::GameStats::instance().GetCoins();
  ASSERT_GT(after, before + 200) << "the automatic advance paid out";
  Frames(3);
  ASSERT_NE(counter(), nullptr);
  // The label lags behind the wallet on purpose here: starting from 50 coins it still reads 250,
  // although the win's coins are already in the wallet.
  EXPECT_EQ(shown(), std::to_string(before + 200));
  Frames(30);
  EXPECT_GT(flying(), 0) << "coins on their way";
  Frames(90);
  EXPECT_EQ(flying(), 0) << "every coin landed";
  EXPECT_EQ(shown(), std::to_string(after));
  EXPECT_EQ(counter()->icon->transform().localScale(), glm::vec3(1.f));
}

}  // namespace
