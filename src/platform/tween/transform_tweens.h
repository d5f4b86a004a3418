#pragma once
// Tweens of a Transform: move, rotate, scale, shakes and punches. Each tween targets the transform's
// object, so it dies with it and DOTween::Kill(transform) finds it.
#include "platform/math/quaternion.h"
#include "platform/tween/tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // through every degree of the Euler angles (1440 on y = four full turns)
};

Tween DOMove(Transform& transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);

// End rotation as Euler angles in degrees.
Tween DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);

// Local scale.
Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);
Tween DOScaleX(Transform& transform, float endValue, float duration);
Tween DOScaleY(Transform& transform, float endValue, float duration);
Tween DOScaleZ(Transform& transform, float endValue, float duration);

// Random swings around the local value at its start, `vibrato` per second, each deviating up to
// `randomness` degrees from the opposite of the last; they shrink to nothing when `fadeOut`.
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// A push by `punch` that springs back and forth around the local value, `vibrato` swings per second;
// `elasticity` (0..1) is how far the swings go past the rest value.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
