#pragma once
// Rotation helpers: shortest rotation, angular velocity and quaternion derivatives, smoothed rotations.
#include "platform/math/quaternion.h"

namespace spire::QuaternionUtil {

using engine::Quaternion;
using engine::Vector3;

// to * inverse(from), with `from` negated first when the two point into opposite hemispheres.
Quaternion ShortestRotation(Quaternion to, Quaternion from);
// 0.5 * (q * (w, 0)): the derivative of q for angular velocity w (radians per second).
Quaternion AngVelToDeriv(Quaternion q, Vector3 angularVelocity);
// The vector part of 2 * (dq * inverse(q)).
Vector3 DerivToAngVel(Quaternion q, Quaternion derivative);
// q + derivative * dt, normalised; the zero quaternion when its length is at most 1e-5.
Quaternion IntegrateRotation(Quaternion q, Vector3 angularVelocity, float deltaTime);
// Each component springs toward the target over `smoothTime` with this frame's game-time delta,
// renormalised; `derivative` becomes (result - q) / delta. Unchanged when no game time passed.
Quaternion SmoothDamp(Quaternion q, Quaternion target, Quaternion& derivative, float smoothTime);
// Springs the Euler angles (degrees) toward the target's, each axis the shorter way.
Quaternion SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& velocity, float smoothTime);
Vector3 SmoothDampEuler(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime);
// Every component times s.
Quaternion Multiply(Quaternion q, float s);

}  // namespace spire::QuaternionUtil
