#pragma once
// Colour over a 0..1 parameter from sorted keys (trails, particle colour over lifetime).
#include <vector>

#include "platform/math/color.h"

namespace engine {

struct GradientKey {
  float Time;
  Color Value;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(Color start, Color end) : _keys{{0, start}, {1, end}} {}
  explicit Gradient(std::vector<GradientKey> keys);

  Color Evaluate(float t) const;
  const std::vector<GradientKey>& keys() const { return _keys; }
  void SetKeys(std::vector<GradientKey> keys);

 private:
  std::vector<GradientKey> _keys{{0, Color::white()}, {1, Color::white()}};
};

}  // namespace engine
