/*
 * Plays one celebration burst at a time. Play takes the isPlaying flag and starts the Burst
 * coroutine, which places the object, sets the word and clip, fires the particles and releases the
 * flag at the end.
 */
#include "game/effects/CoolEffect.h"

#include "engine/core/GameObject.h"

namespace game {

void CoolEffect::Describe(engine::ComponentTypeBuilder<CoolEffect>& t) {
  t.Field("animation", &CoolEffect::animation)
      .Field("pfxFirework", &CoolEffect::pfxFirework)
      .Field("pfxWordTail", &CoolEffect::pfxWordTail)
      .Field("wordRenderer", &CoolEffect::wordRenderer)
      .Field("coolWorldSprites", &CoolEffect::coolWorldSprites)
      .Field("currentWordIndex", &CoolEffect::currentWordIndex)
      .Field("clips", &CoolEffect::clips);
}

void CoolEffect::Play(const glm::vec3& position) {
  if (isPlaying) return;
  // Set here rather than in Burst, so requests during its opening 0.1 s wait are dropped too.
  isPlaying = true;
  StartCoroutine(Burst(position));
}

// The position is taken by value because the coroutine reads it after a wait, when the caller's
// vector may be gone.
engine::Routine CoolEffect::Burst(glm::vec3 position) {
  co_await engine::WaitForSeconds{0.1f};
  transform().SetPosition(position);
  // Words and clips cycle each on their own when the lists differ in length.
  if (auto* word = wordRenderer.get(); word && !coolWorldSprites.empty())
    word->sprite = coolWorldSprites[static_cast<size_t>(currentWordIndex) % coolWorldSprites.size()];
  if (auto* anim = animation.get(); anim && !clips.empty()) {
    // With currentWordIndex 4, five words and three clips, the word is number 4 and the clip is 4
    // % 3 = 1, counting from 0.
    anim->clip = clips[static_cast<size_t>(currentWordIndex) % clips.size()];
    anim->Play();
  }
  if (auto* fx = pfxFirework.get()) fx->Play();
  if (auto* fx = pfxWordTail.get()) fx->Play();
  ++currentWordIndex;
  // Holds the flag for another second, so bursts start at least about 1.1 s apart.
  co_await engine::WaitForSeconds{1.f};
  isPlaying = false;
}

}  // namespace game
