#pragma once
// A closed range of floats [min, max]; built from two ends, max is raised to min when smaller.

namespace spire {

class FloatRange {
 public:
  FloatRange() = default;
  explicit FloatRange(float value) : _min(value), _max(value) {}
  FloatRange(float min, float max) : _min(min), _max(max < min ? min : max) {}

  float Min() const { return _min; }
  float Max() const { return _max; }
  float Avg() const { return (_min + _max) * 0.5f; }
  // Uniform between the ends, both included (the shared seeded generator).
  float RandomValueInRange() const;
  // min + clamp(t, 0, 1) * (max - min).
  float Lerp(float t) const;
  // 0 when min = max; else clamp((value - min) / (max - min), 0, 1).
  float InverseLerp(float value) const;
  bool IsInRange(float value) const { return _min <= value && value <= _max; }
  float Clamp(float value) const { return value < _min ? _min : (value > _max ? _max : value); }

 private:
  float _min = 0.0f;
  float _max = 0.0f;
};

}  // namespace spire
