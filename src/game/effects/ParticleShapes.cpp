#include "game/effects/ParticleShapes.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Add = std::function<engine::ParticleBit&(engine::ParticleBit)>;

constexpr glm::vec4 kFireworks[] = {{1.f, 0.32f, 0.4f, 1.f},
                                    {1.f, 0.8f, 0.2f, 1.f},
                                    {0.35f, 0.8f, 1.f, 1.f},
                                    {0.7f, 0.45f, 1.f, 1.f},
                                    {0.4f, 1.f, 0.55f, 1.f}};

// A pop of bits out of the ground where things go in.
void Eat(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 out = dice.OnSphere();
    add({at + glm::vec3(0.f, 0.05f, 0.f),
         glm::vec3(out.x * 1.4f, dice.Uniform(2.4f, 3.8f), out.z * 1.4f),
         {},
         dice.Pick(engine::kBurstColors) * tint,
         dice.Uniform(0.07f, 0.12f),
         0.f,
         life * dice.Uniform(0.7f, 1.f),
         9.f,
         0.6f,
         0.f});
  }
}

// A ring sweeping outward as the hole grows.
void Grow(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + dice.Uniform(0.f, 0.5f)) / static_cast<float>(count);
    const glm::vec3 out{std::cos(a), 0.f, std::sin(a)};
    add({at + out * 0.4f + glm::vec3(0.f, 0.06f, 0.f),
         out * dice.Uniform(2.6f, 3.4f) + glm::vec3(0.f, 1.2f, 0.f),
         {},
         dice.Pick(engine::kBurstColors) * tint,
         dice.Uniform(0.07f, 0.1f),
         0.f,
         life,
         4.f,
         2.5f,
         0.f});
  }
}

// Several bursts in the air over the level.
void Fireworks(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  const int shells = std::max(3, count / 16);
  for (int s = 0; s < shells; ++s) {
    const glm::vec3 centre =
        at + glm::vec3(dice.Uniform(-1.8f, 1.8f), dice.Uniform(1.6f, 3.f), dice.Uniform(-0.5f, 2.5f));
    const glm::vec4 color = dice.Pick(kFireworks) * tint;
    const float delay = life * 0.7f * static_cast<float>(s) / static_cast<float>(shells);
    for (int i = 0; i < std::max(8, count / shells * 2); ++i)
      add({centre,
           dice.OnSphere() * dice.Uniform(2.2f, 2.8f),
           {},
           glm::mix(color, glm::vec4(1.f), dice.Uniform(0.f, 0.35f)),
           dice.Uniform(0.07f, 0.1f),
           delay,
           dice.Uniform(0.7f, 1.f),
           2.f,
           1.8f,
           0.f});
  }
}

void Starburst(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  // Rings of sparks flat in the object's x-y plane, one after another: turned to face the
  // camera and set behind what they celebrate, they open like fireworks seen head-on.
  const glm::quat facing = from.facing;
  const int rings = 3;
  const int sparks = std::max(8, count / rings);
  for (int r = 0; r < rings; ++r) {
    const glm::vec3 centre = at + facing * glm::vec3(dice.Uniform(-1.6f, 1.6f), dice.Uniform(-0.2f, 1.4f), 0.f);
    const glm::vec4 color = dice.Pick(kFireworks) * tint;
    for (int i = 0; i < sparks; ++i) {
      const float a = 6.2831853f * (static_cast<float>(i) + dice.Uniform(0.f, 0.6f)) / static_cast<float>(sparks);
      add({centre,
           facing * glm::vec3(std::cos(a), std::sin(a), 0.f) * dice.Uniform(2.f, 2.8f),
           {},
           glm::mix(color, glm::vec4(1.f), dice.Uniform(0.f, 0.35f)),
           dice.Uniform(0.07f, 0.1f),
           life * 0.25f * static_cast<float>(r),
           life * dice.Uniform(0.6f, 0.9f),
           1.5f,
           2.2f,
           0.f});
    }
  }
}

void Confetti(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  // The whole screen: the object sits in front of the camera, turned like it, so its x-y plane is
  // the screen. Two cannons in the bottom corners throw chips and streamers up and inward, and a
  // curtain of them starts above the top edge; all flutter down slowly on the drag of the air.
  const glm::quat facing = from.facing;
  const glm::vec3 right = facing * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 up = facing * glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 toward = facing * glm::vec3(0.f, 0.f, 1.f);
  for (int i = 0; i < count; ++i) {
    const bool streamer = i % 5 == 0;
    const int part = i % 3;  // 0 and 1: the two cannons, 2: the curtain from above
    engine::ParticleBit bit{};
    if (part < 2) {
      const float side = part == 0 ? -1.f : 1.f;
      bit.origin = at + right * (3.6f * side) - up * 6.2f + toward * dice.Uniform(-0.5f, 0.5f);
      bit.velocity = right * (-side * dice.Uniform(3.f, 12.f)) + up * dice.Uniform(22.f, 34.f);
      bit.delay = dice.Uniform(0.f, 0.2f);
      bit.drag = 3.f;
    } else {
      bit.origin =
          at + right * dice.Uniform(-4.f, 4.f) + up * dice.Uniform(6.3f, 8.f) + toward * dice.Uniform(-0.5f, 0.5f);
      bit.velocity = up * -dice.Uniform(1.f, 2.5f);
      bit.delay = dice.Uniform(0.f, 0.7f);
      bit.drag = 0.8f;
    }
    bit.color = dice.Pick(kFireworks) * tint;
    if (i % 7 == 0) bit.color = glm::vec4(1.f, 0.92f, 0.5f, 1.f) * tint;  // some gold among them
    bit.size = streamer ? dice.Uniform(0.1f, 0.13f) : dice.Uniform(0.12f, 0.17f);
    bit.stretch = streamer ? glm::vec3(0.45f, 4.5f, 0.12f) : glm::vec3(1.f, 0.7f, 0.12f);
    bit.life = life * dice.Uniform(0.75f, 1.f);
    bit.gravity = 2.4f;
    bit.sway = right * dice.Uniform(0.15f, 0.4f);
    bit.swayRate = dice.Uniform(3.f, 6.f);
    engine::ParticleBit& added = add(bit);  // its own tumble first, then the slower spin
    added.spin = dice.Uniform(2.f, 6.f);    // chips turn over slowly as they fall
  }
}

void Sparkle(const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const glm::vec3 at = from.at;
  const glm::vec4 tint = from.tint;
  const int count = from.count;
  const float life = from.life;
  // Pale glints that drift up around the object: half at once, the rest trickling in after.
  for (int i = 0; i < count; ++i) {
    const glm::vec3 out = dice.OnSphere();
    add({at + out * dice.Uniform(0.2f, 1.f),
         glm::vec3(out.x * 0.7f, dice.Uniform(0.6f, 1.6f), out.z * 0.7f),
         {},
         glm::mix(dice.Pick(engine::kBurstColors) * tint, glm::vec4(1.f), 0.35f),
         dice.Uniform(0.05f, 0.08f),
         i % 2 == 0 ? 0.f : dice.Uniform(0.f, life * 0.5f),
         life * dice.Uniform(0.55f, 1.f),
         -0.8f,  // a slight lift instead of a fall
         1.2f,
         0.f});
  }
}

}  // namespace

void AddParticleShapes(engine::ParticleShapes& shapes) {
  shapes.Register("eat", Eat);
  shapes.Register("grow", Grow);
  shapes.Register("fireworks", Fireworks);
  shapes.Register("starburst", Starburst);
  shapes.Register("confetti", Confetti);
  shapes.Register("sparkle", Sparkle);
}

}  // namespace game
