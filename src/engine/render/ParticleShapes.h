#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

namespace engine {

// One bit of a burst: where it starts, how it is thrown, what it looks like.
struct ParticleBit {
  glm::vec3 origin, velocity, spinAxis;
  glm::vec4 color;
  float size, delay, life, gravity, drag, spin;
  glm::vec3 stretch{1.f};  // a flat chip or a long streamer instead of a cube
  glm::vec3 sway{0.f};     // flutter: a side-to-side swing of this direction and reach
  float swayRate = 0.f;    // swings per second × 2π
};

// A burst's own tiny generator: effects must not draw from the program's random streams.
class ParticleDice {
 public:
  explicit ParticleDice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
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

// The bright mixed colours of a plain burst.
inline constexpr glm::vec4 kBurstColors[] = {{1.f, 1.f, 1.f, 1.f},
                                             {1.f, 0.84f, 0.28f, 1.f},
                                             {1.f, 0.45f, 0.62f, 1.f},
                                             {0.38f, 0.86f, 1.f, 1.f},
                                             {0.55f, 0.95f, 0.5f, 1.f}};

// What a burst's shape starts from: its system's place, facing, tint, bit count and life.
struct ParticleBurstStart {
  glm::vec3 at;
  glm::quat facing;
  glm::vec4 tint;
  int count;
  float life;
};

// Makes the bits of one burst through `add`, which gives each bit its tumble and
// returns it placed in the burst (a shape may change it after).
using ParticleShape =
    std::function<void(const ParticleBurstStart&, ParticleDice&, const std::function<ParticleBit&(ParticleBit)>& add)>;

// The shapes of bursts by a particle system's `kind`, registered by the program;
// a kind without one draws the plain burst.
class ParticleShapes {
 public:
  void Register(const std::string& kind, ParticleShape shape) { shapes_[kind] = std::move(shape); }
  const ParticleShape* Find(const std::string& kind) const {
    auto it = shapes_.find(kind);
    return it == shapes_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, ParticleShape> shapes_;
};

}  // namespace engine
