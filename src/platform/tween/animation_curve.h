#pragma once
// A tuning curve: keyframes joined by cubic Hermite segments, clamped to the end values outside its keys.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys (tangents are the slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-curve between two keys (flat tangents).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line at `value`.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  // Inserts a key in time order and returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const { return _keys[index]; }
  // Time of the first and the last key (0 without keys).
  float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
  float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
