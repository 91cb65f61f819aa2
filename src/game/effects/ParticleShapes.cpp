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

// A range a bit's value is drawn from; a fixed value (lo == hi) takes no draw from the dice.
struct Range {
  float lo, hi;
  float Roll(engine::ParticleDice& dice) const { return lo == hi ? lo : dice.Uniform(lo, hi); }
};

// A spray: bits thrown one by one from the object, each along its own direction.
struct Spray {
  const char* kind;
  float ringJitter;  // < 0: directions all round; else round a flat ring, each up to this share of a gap off
  Range reach;       // how far out along its direction a bit starts
  float lift;        // and how high above the object
  Range outSpeed;    // its throw across the ground, along its direction
  Range upSpeed;     // and upward
  float whiten;      // how far its colour is mixed toward white
  Range size;
  bool trickle;     // every other bit starts later, up to half the burst's life
  Range lifeShare;  // its life as a share of the burst's
  float gravity, drag;
};

// "eat": a pop of bits out of the ground where things go in. "grow": a ring sweeping outward as
// the hole grows. "sparkle": pale glints that drift up around the object (a slight lift instead of
// a fall), half at once, the rest trickling in after.
// clang-format off
constexpr Spray kSprays[] = {
  //  kind     ring   reach         lift   out           up            whiten size            trickle lifeShare     gravity drag
    {"eat",     -1.f, {0.f, 0.f},   0.05f, {1.4f, 1.4f}, {2.4f, 3.8f}, 0.f,   {0.07f, 0.12f}, false, {0.7f, 1.f},   9.f,  0.6f},
    {"grow",    0.5f, {0.4f, 0.4f}, 0.06f, {2.6f, 3.4f}, {1.2f, 1.2f}, 0.f,   {0.07f, 0.1f},  false, {1.f, 1.f},    4.f,  2.5f},
    {"sparkle", -1.f, {0.2f, 1.f},  0.f,   {0.7f, 0.7f}, {0.6f, 1.6f}, 0.35f, {0.05f, 0.08f}, true,  {0.55f, 1.f}, -0.8f, 1.2f},
};
// clang-format on

void Throw(const Spray& spray, const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  for (int i = 0; i < from.count; ++i) {
    glm::vec3 out;
    if (spray.ringJitter < 0.f) {
      out = dice.OnSphere();
    } else {
      const float a =
          6.2831853f * (static_cast<float>(i) + dice.Uniform(0.f, spray.ringJitter)) / static_cast<float>(from.count);
      out = {std::cos(a), 0.f, std::sin(a)};
    }
    const glm::vec3 origin = from.at + out * spray.reach.Roll(dice) + glm::vec3(0.f, spray.lift, 0.f);
    const float across = spray.outSpeed.Roll(dice);
    const glm::vec3 velocity = glm::vec3(out.x, 0.f, out.z) * across + glm::vec3(0.f, spray.upSpeed.Roll(dice), 0.f);
    const glm::vec4 color = glm::mix(dice.Pick(engine::kBurstColors) * from.tint, glm::vec4(1.f), spray.whiten);
    const float size = spray.size.Roll(dice);
    const float delay = spray.trickle && i % 2 == 1 ? dice.Uniform(0.f, from.life * 0.5f) : 0.f;
    const float life = from.life * spray.lifeShare.Roll(dice);
    add({origin, velocity, {}, color, size, delay, life, spray.gravity, spray.drag, 0.f});
  }
}

// Shells: a few bursts one after another, each a centre its sparks fly out from.
struct Shells {
  const char* kind;
  int bitsPerShell;  // 0: three shells; else one shell for this many of the burst's bits, at least three
  int sparkShare;    // sparks per shell: this many times the bits a shell has, at least eight
  // Where the centres lie around the object: in the world, or in the object's x-y plane turned to
  // its facing (set behind what they celebrate and turned to the camera, flat rings open like
  // fireworks seen head-on), the sparks flying round a ring in that plane instead of all round.
  bool flat;
  Range centreX, centreY, centreZ;
  float sparkJitter;  // a flat ring's sparks shift up to this share of a gap
  Range speed;
  float shellGap;      // a shell starts this share of the burst's life after the one before it...
  bool gapsShareLife;  // ...or this share spread over all the shells
  bool lifeOfBurst;    // a spark's life is a share of the burst's, else seconds
  Range life;
  float gravity, drag;
};

// "fireworks": several bursts in the air over the level. "starburst": rings of sparks flat in the
// object's x-y plane, one after another.
// clang-format off
constexpr Shells kShells[] = {
  //  kind        perShell share flat   centre x        centre y       centre z       jitter speed        gap    share  ofBurst life          gravity drag
    {"fireworks", 16,      2,    false, {-1.8f, 1.8f}, {1.6f, 3.f},   {-0.5f, 2.5f}, 0.f,   {2.2f, 2.8f}, 0.7f,  true,  false, {0.7f, 1.f},  2.f,    1.8f},
    {"starburst", 0,       1,    true,  {-1.6f, 1.6f}, {-0.2f, 1.4f}, {0.f, 0.f},    0.6f,  {2.f, 2.8f},  0.25f, false, true,  {0.6f, 0.9f}, 1.5f,   2.2f},
};
// clang-format on

void Burst(const Shells& shells, const engine::ParticleBurstStart& from, engine::ParticleDice& dice, const Add& add) {
  const int count = shells.bitsPerShell > 0 ? std::max(3, from.count / shells.bitsPerShell) : 3;
  const int sparks = std::max(8, from.count / count * shells.sparkShare);
  for (int s = 0; s < count; ++s) {
    // The dice are read in the order the shapes always had: a centre from its last coordinate to
    // its first, a sphere's spark its speed before its direction.
    const float z = shells.centreZ.Roll(dice), y = shells.centreY.Roll(dice), x = shells.centreX.Roll(dice);
    const glm::vec3 offset{x, y, z};
    const glm::vec3 centre = from.at + (shells.flat ? from.facing * offset : offset);
    const glm::vec4 color = dice.Pick(kFireworks) * from.tint;
    const float delay =
        from.life * shells.shellGap * static_cast<float>(s) / (shells.gapsShareLife ? static_cast<float>(count) : 1.f);
    for (int i = 0; i < sparks; ++i) {
      glm::vec3 velocity;
      if (shells.flat) {
        const float a =
            6.2831853f * (static_cast<float>(i) + dice.Uniform(0.f, shells.sparkJitter)) / static_cast<float>(sparks);
        velocity = from.facing * glm::vec3(std::cos(a), std::sin(a), 0.f) * shells.speed.Roll(dice);
      } else {
        const float speed = shells.speed.Roll(dice);
        velocity = dice.OnSphere() * speed;
      }
      const glm::vec4 sparkColor = glm::mix(color, glm::vec4(1.f), dice.Uniform(0.f, 0.35f));
      const float size = dice.Uniform(0.07f, 0.1f);
      const float life = (shells.lifeOfBurst ? from.life : 1.f) * shells.life.Roll(dice);
      add({centre, velocity, {}, sparkColor, size, delay, life, shells.gravity, shells.drag, 0.f});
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
  // (Where one line reads several dice they are taken in the order the confetti always had.)
  for (int i = 0; i < count; ++i) {
    const bool streamer = i % 5 == 0;
    const int part = i % 3;  // 0 and 1: the two cannons, 2: the curtain from above
    engine::ParticleBit bit{};
    if (part < 2) {
      const float side = part == 0 ? -1.f : 1.f;
      bit.origin = at + right * (3.6f * side) - up * 6.2f + toward * dice.Uniform(-0.5f, 0.5f);
      const float rise = dice.Uniform(22.f, 34.f), inward = dice.Uniform(3.f, 12.f);
      bit.velocity = right * (-side * inward) + up * rise;
      bit.delay = dice.Uniform(0.f, 0.2f);
      bit.drag = 3.f;
    } else {
      const float depth = dice.Uniform(-0.5f, 0.5f), height = dice.Uniform(6.3f, 8.f), across = dice.Uniform(-4.f, 4.f);
      bit.origin = at + right * across + up * height + toward * depth;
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

}  // namespace

void AddParticleShapes(engine::ParticleShapes& shapes) {
  for (const Spray& spray : kSprays)
    shapes.Register(spray.kind,
                    [&spray](const auto& from, auto& dice, const auto& add) { Throw(spray, from, dice, add); });
  for (const Shells& shells : kShells)
    shapes.Register(shells.kind,
                    [&shells](const auto& from, auto& dice, const auto& add) { Burst(shells, from, dice, add); });
  shapes.Register("confetti", Confetti);
}

}  // namespace game
