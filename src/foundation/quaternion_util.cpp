/*
 * Does quaternion arithmetic component by component, then scales results back to unit length where
 * they are used as rotations. IntegrateRotation takes one step along a derivative, while
 * SmoothDamp springs the four components separately. SmoothDampQuaternion works on Euler angles
 * instead, through SmoothDampEuler. The smoothing state belongs to the caller, who must pass the
 * same derivative or velocity back on the next call.
 */
#include "foundation/quaternion_util.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/time.h"

namespace spire::QuaternionUtil {

namespace {
float Length(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }
Quaternion Add(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Quaternion Subtract(Quaternion a, Quaternion b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

// A length near zero has no usable direction, so the zero quaternion is returned instead of
// dividing by it.
Quaternion NormalizedOrZero(Quaternion q) {
  float length = Length(q);
  return length <= 1e-5f ? Quaternion(0, 0, 0, 0) : Multiply(q, 1.0f / length);
}

// The target angle moved to the current one's side: differences wrapped to 0..360, above 180 negative.
float ShorterTarget(float current, float target) {
  // From 350 to 10 the remainder is -340, which wraps to 20, so the target becomes 370 and the
  // angle moves 20 degrees forward, not 340 back.
  float difference = std::fmod(target - current, 360.0f);
  if (difference < 0.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  return current + difference;
}
}  // namespace

Quaternion Multiply(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion ShortestRotation(Quaternion to, Quaternion from) {
  // For unit quaternions this dot product is the real part of the result; keeping it non-negative
  // limits the turn to 180 degrees.
  if (Quaternion::Dot(to, from) < 0.0f) from = Multiply(from, -1.0f);
  return to * Quaternion::Inverse(from);
}

Quaternion AngVelToDeriv(Quaternion q, Vector3 w) { return Multiply(q * Quaternion(w.x, w.y, w.z, 0.0f), 0.5f); }

Vector3 DerivToAngVel(Quaternion q, Quaternion dq) {
  Quaternion r = Multiply(dq * Quaternion::Inverse(q), 2.0f);
  return {r.x, r.y, r.z};
}

Quaternion IntegrateRotation(Quaternion q, Vector3 angularVelocity, float deltaTime) {
  Quaternion derivative = AngVelToDeriv(q, angularVelocity);
  return NormalizedOrZero(Add(q, Multiply(derivative, deltaTime)));
}

Quaternion SmoothDamp(Quaternion q, Quaternion target, Quaternion& derivative, float smoothTime) {
  float dt = engine::Time::deltaTime;
  if (dt <= 0.0f) return q;
  // A quaternion and its negative are the same rotation, so the nearer of the two is chosen.
  if (Quaternion::Dot(q, target) <= 0.0f) target = Multiply(target, -1.0f);
  Quaternion result{engine::Mathf::SmoothDamp(q.x, target.x, derivative.x, smoothTime, dt),
                    engine::Mathf::SmoothDamp(q.y, target.y, derivative.y, smoothTime, dt),
                    engine::Mathf::SmoothDamp(q.z, target.z, derivative.z, smoothTime, dt),
                    engine::Mathf::SmoothDamp(q.w, target.w, derivative.w, smoothTime, dt)};
  result = NormalizedOrZero(result);
  // Normalising moved the result, so the per-component speeds are replaced by the change really
  // made; dt is above zero here.
  derivative = Multiply(Subtract(result, q), 1.0f / dt);
  return result;
}

Vector3 SmoothDampEuler(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime) {
  float dt = engine::Time::deltaTime;
  Vector3 result;
  for (int axis = 0; axis < 3; ++axis)
    result[axis] = engine::Mathf::SmoothDamp(current[axis], ShorterTarget(current[axis], target[axis]), velocity[axis],
                                             smoothTime, dt);
  return result;
}

Quaternion SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& velocity, float smoothTime) {
  return Quaternion::Euler(SmoothDampEuler(current.eulerAngles(), target.eulerAngles(), velocity, smoothTime));
}

}  // namespace spire::QuaternionUtil
