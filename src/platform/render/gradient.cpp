/*
 * Keeps colour keys sorted by time and blends linearly between the two around t, holding the end
 * colours outside the key range.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
  // Evaluate reads front() and back() unchecked, so the list must not be empty.
  if (keys.empty()) keys = {{0, Color::white()}};
  // Keys with equal times keep their given order, which makes a hard step: the earlier one applies
  // up to that time, the later one after it.
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
  _keys = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (t <= _keys.front().Time) return _keys.front().Value;
  for (size_t i = 1; i < _keys.size(); ++i)
    if (t <= _keys[i].Time) {
      const auto& a = _keys[i - 1];
      const auto& b = _keys[i];
      float span = b.Time - a.Time;
      return Color::Lerp(a.Value, b.Value, span > 0 ? (t - a.Time) / span : 1.0f);
    }
  return _keys.back().Value;
}

}  // namespace engine
