/*
 * Drives the word burst frame by frame on a small scene and checks its timing, its place and the
 * turns its words take. The fixture wires one effect to its animation, word and particle children.
 * A test then calls Play and steps the world, at 60 frames a second by the comments' own sums. A
 * request waits 0.1 s before anything shows and keeps the effect busy for a second more, so a test
 * must step past 1.1 s before its next Play counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "game/GameComponents.h"
#include "game/effects/CoolEffect.h"

namespace game {
namespace {

// The effect as the scene sets it up: an animation on the effect, the word and two particle effects as children.
class CoolEffectTest : public ::testing::Test {
 protected:
  CoolEffectTest() {
    engine::RegisterEngineComponents(w.registry);
    RegisterGameComponents(w.registry);
    engine::GameObject& root = w.world->CreateObject("CoolEffect");
    auto& animation = root.AddComponent<engine::Animation>();
    effect = &root.AddComponent<CoolEffect>();
    effect->animation = &animation;
    effect->wordRenderer = &w.world->CreateObject("Word", &root.transform()).AddComponent<engine::SpriteRenderer>();
    effect->pfxFirework = &w.world->CreateObject("Firework", &root.transform()).AddComponent<engine::ParticleSystem>();
    effect->pfxWordTail = &w.world->CreateObject("WordTail", &root.transform()).AddComponent<engine::ParticleSystem>();
    // Three words against two clips: with cycles of different length, a shared index would be
    // noticed.
    for (int i = 0; i < 3; ++i)
      effect->coolWorldSprites.push_back(
          engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 1), {0.f, 0.f, 4.f, 1.f}, glm::vec2(0.5f)));
    for (int i = 0; i < 2; ++i) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->length = 0.6f;
      effect->clips.push_back(clip);
    }
    w.Frame();
  }
  // Waits for the running burst to finish (1.1 s of frames).
  void Finish() {
    // The cap of 200 frames, over three seconds, makes a burst that never ends fail the check
    // below instead of hanging the run.
    for (int i = 0; i < 200 && effect->isPlaying; ++i) w.Frame();
    ASSERT_FALSE(effect->isPlaying);
  }
  // Null until the first burst has put a sprite on the renderer.
  const engine::Sprite* Shown() const { return effect->wordRenderer->sprite.get(); }

  testutil::TestWorld w;
  CoolEffect* effect = nullptr;
};

TEST_F(CoolEffectTest, ARequestDuringABurstIsDroppedAndTheNextOneShowsTheNextWord) {
  ASSERT_EQ(CoolEffect::Instance(), effect) << "the scene's own effect is the one reached";
  CoolEffect::Instance()->Play({1.f, 1.f, 2.f});
  EXPECT_TRUE(effect->isPlaying);
  w.Frames(30);
  CoolEffect::Instance()->Play({5.f, 1.f, 5.f});  // half a second later: dropped, not queued
  // 30 + 37 = 67 frames, one past the 66 that 1.1 s takes; a queued second request would still be
  // running here.
  w.Frames(37);                                   // 1.1 s after the first request
  EXPECT_FALSE(effect->isPlaying);
  EXPECT_EQ(effect->pfxFirework->playCount(), 1);
  EXPECT_EQ(effect->pfxWordTail->playCount(), 1);
  EXPECT_EQ(effect->currentWordIndex, 1);
  EXPECT_EQ(effect->transform().position(), glm::vec3(1.f, 1.f, 2.f));
  EXPECT_EQ(Shown(), effect->coolWorldSprites[0].get());

  effect->Play({0.f, 1.f, 0.f});
  Finish();
  EXPECT_EQ(Shown(), effect->coolWorldSprites[1].get());
  EXPECT_EQ(effect->transform().position(), glm::vec3(0.f, 1.f, 0.f)) << "this request's spot, none left over";
  EXPECT_EQ(effect->pfxFirework->playCount(), 2);
}

TEST_F(CoolEffectTest, WordsAndClipsTakeTurnsEachInTheirOwnCycle) {
  // Burst i shows word i % 3 with clip i % 2: burst 3 is back at word 0 but on clip 1.
  const struct { int word, clip; } kBursts[] = {{0, 0}, {1, 1}, {2, 0}, {0, 1}, {1, 0}};
  for (size_t i = 0; i < std::size(kBursts); ++i) {
    SCOPED_TRACE(i);
    effect->Play({0.f, 1.f, 0.f});
    w.Frames(7);
    EXPECT_EQ(Shown(), effect->coolWorldSprites[kBursts[i].word].get());
    EXPECT_EQ(effect->animation->clip, effect->clips[kBursts[i].clip]);
    EXPECT_TRUE(effect->animation->isPlaying()) << "the clip was started";
    Finish();
  }
  // The index counts accepted bursts and is not wrapped at the three words.
  EXPECT_EQ(effect->currentWordIndex, 5);
}

TEST_F(CoolEffectTest, TheWordMovesToTheSpotATenthOfASecondAfterTheRequest) {
  effect->Play({3.f, 1.f, -2.f});
  w.Frames(5);  // 0.083 s
  EXPECT_EQ(effect->transform().position(), glm::vec3(0.f));
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(effect->pfxFirework->playCount(), 0);
  w.Frame();  // 0.1 s
  EXPECT_EQ(effect->transform().position(), glm::vec3(3.f, 1.f, -2.f));
  EXPECT_EQ(Shown(), effect->coolWorldSprites[0].get());
  EXPECT_EQ(effect->pfxFirework->playCount(), 1);
  EXPECT_TRUE(effect->isPlaying) << "busy for a second more";
  // 6 + 59 = 65 frames, 1.083 s after the request; the next frame completes 1.1 s.
  w.Frames(59);
  EXPECT_TRUE(effect->isPlaying);
  w.Frame();
  EXPECT_FALSE(effect->isPlaying);
}

}  // namespace
}  // namespace game
