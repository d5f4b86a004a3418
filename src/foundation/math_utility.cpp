/*
 * Rounds floats with ties going to the even integer, and computes smooth two-dimensional gradient
 * noise in [0, 1]. The noise blends four corner gradients picked through a fixed table, so equal
 * coordinates give equal values and the pattern repeats every 256 units on each axis.
 */
#include "foundation/math_utility.h"

#include <array>
#include <cmath>

namespace spire::MathUtility {

int RoundHalfToEven(float value) {
  double v = value;
  double floor = std::floor(v);
  double fraction = v - floor;
  if (fraction > 0.5) return static_cast<int>(floor + 1.0);
  if (fraction < 0.5) return static_cast<int>(floor);
  // Ties only: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so it gives -2.
  return std::fmod(floor, 2.0) == 0.0 ? static_cast<int>(floor) : static_cast<int>(floor + 1.0);
}

namespace {
// A fixed permutation of 0..255, built once from a small linear congruential sequence.
const std::array<int, 512>& Permutation() {
  static const std::array<int, 512> table = [] {
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = i;
    unsigned state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      int j = static_cast<int>((state >> 8) % static_cast<unsigned>(i + 1));
      std::swap(p[i], p[j]);
    }
    // Doubling lets the corner lookups go without wrapping: the largest index is 255 + 255 + 1 =
    // 511.
    std::array<int, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
  }();
  return table;
}

// Has zero slope at 0 and 1, so neighbouring cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of eight gradient directions.
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  // Masking after the floor also wraps negatives: cell -1 becomes 255.
  int xi = static_cast<int>(static_cast<long long>(fx) & 255);
  int yi = static_cast<int>(static_cast<long long>(fy) & 255);
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  float n = Lerp(Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u),
                 Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u), v);
  // n lies within about [-1, 1].
  float value = 0.5f + 0.5f * n;
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace spire::MathUtility
