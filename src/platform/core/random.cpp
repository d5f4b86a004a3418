/*
 * Draws all its numbers from one shared engine, so the order of calls decides which caller gets
 * which value.
 */
#include "platform/core/random.h"

#include <random>

namespace engine {

namespace {
uint64_t g_seed = 1;
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(g_seed);
  return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  Engine().seed(seed);
}

uint64_t Random::seed() { return g_seed; }

float Random::value() {
  // 24 random bits mapped onto [0, 1] inclusive.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, leaving the sequence where it was.
  if (maxExclusive <= min) return min;
  // The distribution includes both ends: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(Engine());
}

}  // namespace engine
