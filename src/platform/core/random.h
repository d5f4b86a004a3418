#pragma once
// The one seeded random generator behind all game randomness (`--seed` makes runs repeatable).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t seed();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform in [0, 1].
  static float value();
  static bool Chance(float probability) { return value() < probability; }
};

}  // namespace engine
