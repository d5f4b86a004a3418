#pragma once
// One way for the bonus disc to turn: a speed curve walked over in `duration` seconds, wrapping or going
// back and forth. Its pointer lives as long as the program runs, so the next stage with the same pattern
// carries on where the last one stopped.
#include "platform/tween/animation_curve.h"

namespace spire {

class EndGameRotatorPatternV3 {
 public:
  EndGameRotatorPatternV3(engine::AnimationCurve speedCurve, float speedMultiplier, float duration, bool isPingPong);

  // This frame's turn in degrees, taken before the pointer moves on by `deltaTime`.
  float EvaluateNext(float deltaTime);
  float Pointer() const { return _speedCurvePointer; }
  bool MovesToRight() const { return _pointerMovementIsToRight; }

 private:
  engine::AnimationCurve _speedCurve;
  float _speedMultiplier = 1.0f;
  float _duration = 1.0f;
  bool _isPingPong = false;
  float _speedCurvePointer = 0.0f;
  bool _pointerMovementIsToRight = true;
};

}  // namespace spire
