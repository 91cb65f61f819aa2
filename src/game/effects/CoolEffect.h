#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// The celebration burst shown when points come in: one at a time, it moves to
// where it was asked for, shows the next word of its list with the next clip,
// and sets off a firework and a trail behind the word.
class CoolEffect : public AbstractSingleton<CoolEffect> {
  SINKHOLE_COMPONENT(CoolEffect)
 public:
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::ParticleSystem> pfxFirework;
  engine::Ref<engine::ParticleSystem> pfxWordTail;
  engine::Ref<engine::SpriteRenderer> wordRenderer;
  std::vector<std::shared_ptr<engine::Sprite>> coolWorldSprites;  // shown in turn
  int currentWordIndex = 0;                                       // bursts played so far; picks the word and the clip
  std::vector<std::shared_ptr<engine::AnimationClip>> clips;      // chosen in turn, apart from the words
  bool isPlaying = false;                                         // from a play request until its burst is over

  // Dropped while a burst is running (not queued).
  void Play(const glm::vec3& position);

  static void Describe(engine::ComponentTypeBuilder<CoolEffect>& t);

 private:
  engine::Routine Burst(glm::vec3 position);
};

}  // namespace game
