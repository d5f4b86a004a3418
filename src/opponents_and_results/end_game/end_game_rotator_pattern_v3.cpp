/*
 * Turns a speed curve into one turn value per call by walking a pointer along it, either wrapping
 * at the end or bouncing between both ends with the sign of the turn flipped on the way back.
 */
#include "opponents_and_results/end_game/end_game_rotator_pattern_v3.h"

#include <cmath>

namespace spire {

// The pointer reads the member curve, not the parameter, which has been moved from by then; this
// relies on _speedCurve being declared before _speedCurvePointer.
EndGameRotatorPatternV3::EndGameRotatorPatternV3(engine::AnimationCurve speedCurve, float speedMultiplier, float duration,
                                                 bool isPingPong)
    : _speedCurve(std::move(speedCurve)),
      _speedMultiplier(speedMultiplier),
      _duration(duration),
      _isPingPong(isPingPong),
      _speedCurvePointer(_speedCurve.StartTime()) {}

float EndGameRotatorPatternV3::EvaluateNext(float deltaTime) {
  const float value = _speedMultiplier * _speedCurve.Evaluate(_speedCurvePointer) * (_pointerMovementIsToRight ? 1.0f : -1.0f);
  const float start = _speedCurve.StartTime();
  const float end = _speedCurve.EndTime();
  const float span = end - start;
  // A curve without length would make the reflection below flip for ever, and a zero duration
  // would divide by zero.
  if (span <= 0.0f || _duration <= 0.0f) return value;
  const float step = deltaTime * span / _duration;
  if (!_isPingPong) {
    _speedCurvePointer = start + std::fmod(_speedCurvePointer - start + step, span);
    return value;
  }
  // Reflect at either end as often as the step asks.
  float pointer = _speedCurvePointer + (_pointerMovementIsToRight ? step : -step);
  // On a curve from 0 to 1, a pointer at 0.9 with a step of 0.3 lands on 1.2 and is mirrored to
  // 0.8, now moving left.
  while (pointer > end || pointer < start) {
    if (pointer > end) pointer = 2.0f * end - pointer;
    else pointer = 2.0f * start - pointer;
    _pointerMovementIsToRight = !_pointerMovementIsToRight;
  }
  _speedCurvePointer = pointer;
  return value;
}

}  // namespace spire
