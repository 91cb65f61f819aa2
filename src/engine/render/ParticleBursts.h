#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleShapes.h"
#include "engine/render/RenderList.h"

namespace engine {

class ParticleSystem;

// The drawn side of particle systems: a burst starts wherever a system was
// played since the last look, and its bits fly, tumble and shrink on their own
// clock. Each burst's randomness is seeded from its system, so a scripted run
// draws the same bursts every time; nothing here feeds back into gameplay.
class ParticleBursts {
 public:
  // Starts bursts for the systems played since the last call; `now` in seconds.
  void Update(const std::vector<const ParticleSystem*>& systems, double now);
  // Each live bit as a small cube placement with its colour.
  void AppendInstances(double now, std::vector<DrawInstance>& out) const;
  size_t burstCount() const { return bursts_.size(); }
  // The shapes bursts of a kind take (not owned); without one, or for another kind, a plain burst.
  void SetShapes(const ParticleShapes* shapes) { shapes_ = shapes; }

 private:
  struct Burst {
    double start = 0.0;
    float length = 0.f;  // when its last bit is gone
    std::vector<ParticleBit> bits;
  };
  struct Seen {
    Ref<const ParticleSystem> system;
    const ParticleSystem* address;
    int playCount;
  };

  void Start(const ParticleSystem& system, double now, uint64_t seed);

  std::vector<Seen> seen_;
  std::vector<Burst> bursts_;
  const ParticleShapes* shapes_ = nullptr;
};

}  // namespace engine
