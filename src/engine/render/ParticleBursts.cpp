#include "engine/render/ParticleBursts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

// A tiny local generator: effects must not draw from the game's random streams.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  float Uniform(float lo, float hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }
  glm::vec3 OnSphere() {
    const float z = Uniform(-1.f, 1.f), a = Uniform(0.f, 6.2831853f), r = std::sqrt(1.f - z * z);
    return {r * std::cos(a), z, r * std::sin(a)};
  }
  template <size_t N>
  glm::vec4 Pick(const glm::vec4 (&palette)[N]) {
    return palette[std::min(N - 1, static_cast<size_t>(Uniform(0.f, static_cast<float>(N))))];
  }

 private:
  uint64_t state_;
};

constexpr glm::vec4 kConfetti[] = {{1.f, 1.f, 1.f, 1.f},
                                   {1.f, 0.84f, 0.28f, 1.f},
                                   {1.f, 0.45f, 0.62f, 1.f},
                                   {0.38f, 0.86f, 1.f, 1.f},
                                   {0.55f, 0.95f, 0.5f, 1.f}};
constexpr glm::vec4 kFireworks[] = {{1.f, 0.32f, 0.4f, 1.f},
                                    {1.f, 0.8f, 0.2f, 1.f},
                                    {0.35f, 0.8f, 1.f, 1.f},
                                    {0.7f, 0.45f, 1.f, 1.f},
                                    {0.4f, 1.f, 0.55f, 1.f}};

}  // namespace

void ParticleBursts::Update(const std::vector<const ParticleSystem*>& systems, double now) {
  std::erase_if(seen_, [](const Seen& s) { return !s.system; });
  for (const ParticleSystem* system : systems) {
    auto it = std::find_if(seen_.begin(), seen_.end(), [system](const Seen& s) { return s.address == system; });
    if (it == seen_.end()) {
      // Counted from zero: an effect switched on and played in one frame still shows.
      seen_.push_back({Ref<const ParticleSystem>(system), system, 0});
      it = seen_.end() - 1;
    }
    const int plays = system->playCount();
    if (plays == it->playCount) continue;
    // A few plays in one frame look like one; never more than three bursts at once.
    for (int p = std::max(it->playCount, plays - 3); p < plays; ++p)
      Start(*system, now, system->gameObject().id() * 7919u + static_cast<uint64_t>(p));
    it->playCount = plays;
  }
  std::erase_if(bursts_, [now](const Burst& b) { return now - b.start > b.length; });
}

void ParticleBursts::Start(const ParticleSystem& system, double now, uint64_t seed) {
  Dice dice(seed);
  Burst burst;
  burst.start = now;
  const glm::vec3 at = system.transform().position();
  const glm::vec4 tint = system.color;
  const int count = std::clamp(system.count, 1, 400);
  const float life = std::max(system.duration, 0.1f);
  auto add = [&](Bit bit) {
    bit.spinAxis = dice.OnSphere();
    bit.spin = dice.Uniform(4.f, 12.f);
    burst.length = std::max(burst.length, bit.delay + bit.life);
    burst.bits.push_back(bit);
  };
  if (system.kind == "eat") {
    for (int i = 0; i < count; ++i) {
      const glm::vec3 out = dice.OnSphere();
      add({at + glm::vec3(0.f, 0.05f, 0.f),
           glm::vec3(out.x * 1.4f, dice.Uniform(2.4f, 3.8f), out.z * 1.4f),
           {},
           dice.Pick(kConfetti) * tint,
           dice.Uniform(0.07f, 0.12f),
           0.f,
           life * dice.Uniform(0.7f, 1.f),
           9.f,
           0.6f,
           0.f});
    }
  } else if (system.kind == "grow") {
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * (static_cast<float>(i) + dice.Uniform(0.f, 0.5f)) / static_cast<float>(count);
      const glm::vec3 out{std::cos(a), 0.f, std::sin(a)};
      add({at + out * 0.4f + glm::vec3(0.f, 0.06f, 0.f),
           out * dice.Uniform(2.6f, 3.4f) + glm::vec3(0.f, 1.2f, 0.f),
           {},
           dice.Pick(kConfetti) * tint,
           dice.Uniform(0.07f, 0.1f),
           0.f,
           life,
           4.f,
           2.5f,
           0.f});
    }
  } else if (system.kind == "fireworks") {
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
  } else if (system.kind == "starburst") {
    // Rings of sparks flat in the object's x-y plane, one after another: turned to face the
    // camera and set behind what they celebrate, they open like fireworks seen head-on.
    const glm::quat facing = system.transform().rotation();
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
  } else if (system.kind == "confetti") {
    // The whole screen: the object sits in front of the camera, turned like it, so its x-y plane is
    // the screen. Two cannons in the bottom corners throw chips and streamers up and inward, and a
    // curtain of them starts above the top edge; all flutter down slowly on the drag of the air.
    const glm::quat facing = system.transform().rotation();
    const glm::vec3 right = facing * glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 up = facing * glm::vec3(0.f, 1.f, 0.f);
    const glm::vec3 toward = facing * glm::vec3(0.f, 0.f, 1.f);
    for (int i = 0; i < count; ++i) {
      const bool streamer = i % 5 == 0;
      const int part = i % 3;  // 0 and 1: the two cannons, 2: the curtain from above
      Bit bit{};
      if (part < 2) {
        const float side = part == 0 ? -1.f : 1.f;
        bit.origin = at + right * (3.6f * side) - up * 6.2f + toward * dice.Uniform(-0.5f, 0.5f);
        bit.velocity = right * (-side * dice.Uniform(3.f, 12.f)) + up * dice.Uniform(22.f, 34.f);
        bit.delay = dice.Uniform(0.f, 0.2f);
        bit.drag = 3.f;
      } else {
        bit.origin = at + right * dice.Uniform(-4.f, 4.f) + up * dice.Uniform(6.3f, 8.f) +
                     toward * dice.Uniform(-0.5f, 0.5f);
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
      add(bit);
      burst.bits.back().spin = dice.Uniform(2.f, 6.f);  // chips turn over slowly as they fall
    }
  } else if (system.kind == "sparkle") {
    // Pale glints that drift up around the object: half at once, the rest trickling in after.
    for (int i = 0; i < count; ++i) {
      const glm::vec3 out = dice.OnSphere();
      add({at + out * dice.Uniform(0.2f, 1.f),
           glm::vec3(out.x * 0.7f, dice.Uniform(0.6f, 1.6f), out.z * 0.7f),
           {},
           glm::mix(dice.Pick(kConfetti) * tint, glm::vec4(1.f), 0.35f),
           dice.Uniform(0.05f, 0.08f),
           i % 2 == 0 ? 0.f : dice.Uniform(0.f, life * 0.5f),
           life * dice.Uniform(0.55f, 1.f),
           -0.8f,  // a slight lift instead of a fall
           1.2f,
           0.f});
    }
  } else {
    for (int i = 0; i < count; ++i)
      add({at,
           dice.OnSphere() * dice.Uniform(1.5f, 3.f),
           {},
           dice.Pick(kConfetti) * tint,
           dice.Uniform(0.05f, 0.09f),
           0.f,
           life,
           5.f,
           1.f,
           0.f});
  }
  bursts_.push_back(std::move(burst));
}

void ParticleBursts::AppendInstances(double now, std::vector<DrawInstance>& out) const {
  for (const Burst& burst : bursts_) {
    for (const Bit& bit : burst.bits) {
      const float t = static_cast<float>(now - burst.start) - bit.delay;
      if (t < 0.f || t > bit.life) continue;
      // Drag slows the throw exponentially; gravity pulls on top.
      const float thrown = bit.drag > 0.f ? (1.f - std::exp(-bit.drag * t)) / bit.drag : t;
      // Falling confetti meets the air: past a slow speed gravity adds no more.
      const bool flutters = bit.sway != glm::vec3(0.f);
      const float early = std::min(t, 0.6f);
      const float fall = flutters ? 0.5f * bit.gravity * early * early + bit.gravity * 0.6f * std::max(0.f, t - 0.6f)
                                  : 0.5f * bit.gravity * t * t;
      glm::vec3 p = bit.origin + bit.velocity * thrown - glm::vec3(0.f, fall, 0.f);
      p += bit.sway * std::sin(bit.swayRate * t + bit.spin);
      const float fade = t / bit.life;
      // Confetti keeps its size until it is nearly gone; other bits shrink all along.
      const float size = bit.size * (1.f - (flutters ? fade * fade * fade * fade : fade * fade));
      glm::mat4 m = glm::translate(glm::mat4(1.f), p);
      m = glm::rotate(m, bit.spin * t, bit.spinAxis);
      out.push_back({glm::scale(m, glm::vec3(size) * bit.stretch), bit.color});
    }
  }
}

}  // namespace engine
