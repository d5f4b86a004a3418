#pragma once
// Rounding of shown and paid amounts, and a smooth 2-D noise.

namespace spire::MathUtility {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the FPU rounding mode.
int RoundHalfToEven(float value);
// Smooth gradient noise in 0..1, the same for the same point; about 0.5 at integer points.
float PerlinNoise(float x, float y);

}  // namespace spire::MathUtility
