/*
 * One xorshift state shared by all functions here feeds Value, which Range scales and the sphere
 * functions call three times per try.
 */
#include "platform/render/effect_random.h"

namespace engine::EffectRandom {

namespace {
uint64_t g_state = 0x9e3779b97f4a7c15ull;
}

// Xorshift can never leave a zero state, so a zero seed becomes the default one.
void InitState(uint64_t seed) { g_state = seed ? seed : 0x9e3779b97f4a7c15ull; }

float Value() {
  // xorshift64*: cheap and good enough for sparks.
  g_state ^= g_state >> 12;
  g_state ^= g_state << 25;
  g_state ^= g_state >> 27;
  uint64_t r = g_state * 0x2545f4914f6cdd1dull;
  // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, never 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 InsideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 OnUnitSphere() {
  for (;;) {
    Vector3 v = InsideUnitSphere();
    float m = v.sqrMagnitude();
    if (m > 1e-4f) return v / std::sqrt(m);
  }
}

}  // namespace engine::EffectRandom
