#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named random stream of a Random (Random::Stream).
struct RandomStream {
  size_t index = 0;
};

// Independent random streams, all derived from one seed, so that a draw in
// one (a cosmetic colour, say) never changes what another yields (which level).
// The program names its streams; a stream's draws depend only on the seed and
// its number, the order in which the streams were first named, so a program
// names all of them in a fixed order before its first draw.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Reseed(seed); }
  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // The stream of this name, added on first ask.
  RandomStream Stream(std::string_view name);

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(RandomStream stream, int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(RandomStream stream, float minInclusive, float maxInclusive);
  float Value(RandomStream stream) { return Range(stream, 0.f, 1.f); }

 private:
  // Our own mapping from raw bits: std::uniform_*_distribution differs between
  // standard libraries, which would break traces recorded elsewhere.
  uint64_t Next(RandomStream stream) { return engines_.at(stream.index)(); }
  void SeedStream(size_t index);

  uint64_t seed_ = 0;
  std::vector<std::string> names_;
  std::vector<std::mt19937_64> engines_;
};

}  // namespace engine
