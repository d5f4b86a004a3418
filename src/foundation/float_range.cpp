/*
 * Draws random values from the range and converts between values and clamped fractions of it.
 */
#include "foundation/float_range.h"

#include "platform/core/random.h"
#include "platform/math/mathf.h"

namespace spire {

float FloatRange::RandomValueInRange() const { return engine::Random::Range(_min, _max); }

float FloatRange::Lerp(float t) const { return _min + engine::Mathf::Clamp01(t) * (_max - _min); }

float FloatRange::InverseLerp(float value) const {
  // Equal ends would make the divisor below zero.
  if (_min == _max) return 0.0f;
  return engine::Mathf::Clamp01((value - _min) / (_max - _min));
}

}  // namespace spire
