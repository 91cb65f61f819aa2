#pragma once
#include <array>
#include <cstdint>
#include <random>

namespace engine {

// Independent random streams, all derived from one seed, so that a draw in
// one (a cosmetic colour, say) never changes what another yields (which level).
enum class RandomStream { Level, Gameplay, Cosmetic, Autopilot, Sdk, Count };

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Reseed(seed); }
  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(RandomStream stream, int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(RandomStream stream, float minInclusive, float maxInclusive);
  float Value(RandomStream stream) { return Range(stream, 0.f, 1.f); }

 private:
  // Our own mapping from raw bits: std::uniform_*_distribution differs between
  // standard libraries, which would break traces recorded elsewhere.
  uint64_t Next(RandomStream stream) { return engines_[static_cast<size_t>(stream)](); }

  uint64_t seed_ = 0;
  std::array<std::mt19937_64, static_cast<size_t>(RandomStream::Count)> engines_;
};

}  // namespace engine
