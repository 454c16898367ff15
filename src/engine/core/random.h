// The engine's own random generator (xoshiro128**), so that a seed means the
// same game on every platform and standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // [0, 1)
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  // [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max] for floats.
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint32_t s_[4];
};

}  // namespace engine
