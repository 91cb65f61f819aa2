#include "engine/render/ParticleBursts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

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
  ParticleDice dice(seed);
  Burst burst;
  burst.start = now;
  const ParticleBurstStart from{system.transform().position(), system.transform().rotation(), system.color,
                                std::clamp(system.count, 1, 400), std::max(system.duration, 0.1f)};
  auto add = [&](ParticleBit bit) -> ParticleBit& {
    bit.spinAxis = dice.OnSphere();
    bit.spin = dice.Uniform(4.f, 12.f);
    burst.length = std::max(burst.length, bit.delay + bit.life);
    return burst.bits.emplace_back(bit);
  };
  if (const ParticleShape* shape = shapes_ ? shapes_->Find(system.kind) : nullptr) {
    (*shape)(from, dice, add);
  } else {
    for (int i = 0; i < from.count; ++i)
      add({from.at,
           dice.OnSphere() * dice.Uniform(1.5f, 3.f),
           {},
           dice.Pick(kBurstColors) * from.tint,
           dice.Uniform(0.05f, 0.09f),
           0.f,
           from.life,
           5.f,
           1.f,
           0.f});
  }
  bursts_.push_back(std::move(burst));
}

void ParticleBursts::AppendInstances(double now, std::vector<DrawInstance>& out) const {
  for (const Burst& burst : bursts_) {
    for (const ParticleBit& bit : burst.bits) {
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
