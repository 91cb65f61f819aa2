/*
 * Keeps one generator per named stream, each seeded from the shared seed and the stream's number,
 * and maps raw 64-bit draws to ranges. Reseeding restarts the streams but keeps their names and
 * numbers.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Reseed(uint64_t seed) {
  seed_ = seed;
  for (size_t i = 0; i < engines_.size(); ++i) SeedStream(i);
}

// The i + 1 matters for seed 0: stream 0 would otherwise start from z = 0, which the mixing leaves
// at 0.
void Random::SeedStream(size_t i) {
  // splitmix64 of (seed, stream) gives unrelated starting states per stream.
  uint64_t z = seed_ + 0x9E3779B97F4A7C15ull * (i + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  engines_[i].seed(z ^ (z >> 31));
}

RandomStream Random::Stream(std::string_view name) {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return {i};
  // Both vectors grow together, so a name and its engine share an index.
  names_.emplace_back(name);
  engines_.emplace_back();
  SeedStream(engines_.size() - 1);
  return {engines_.size() - 1};
}

int Random::Range(RandomStream stream, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the span of two ints can exceed an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next(stream);
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(RandomStream stream, float minInclusive, float maxInclusive) {
  // The top 53 bits fit a double exactly; dividing by 2^53 - 1 makes both 0 and 1 reachable.
  const double unit = static_cast<double>(Next(stream) >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine
