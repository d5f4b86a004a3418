#pragma once
// Tuning of the throw period: seconds between throws as a function of how long the input is held.
#include <utility>

#include "platform/tween/animation_curve.h"

namespace spire {

struct ControlAccelerationSettings {
  // Throw period in seconds over the hold position 0..1.
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 0.08f);
  // Seconds of holding to reach position 1.
  float Duration = 2.0f;
};

}  // namespace spire
