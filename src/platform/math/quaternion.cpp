/*
 * Builds rotations from an axis, Euler angles or directions, blends between them, and reads angles
 * back out. The builders fall back to identity when an input has no usable direction, relying on
 * Vector3::normalized returning exact zero for very short vectors. Slerp and RotateTowards both go
 * through SlerpUnclamped, and RotateTowards first uses Angle to turn a step in degrees into a
 * fraction. The functions share no state, so call order does not matter.
 */
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs a unit quaternion: the expansion drops the division by squared length, so other lengths
// distort the vector as well as turning it.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  // Dividing the conjugate by the squared length gives a true inverse for non-unit input too. The
  // cut-off tests that squared length, so it catches lengths below about 1e-6.
  float n = Dot(q, q);
  if (n < 1e-12f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < 1e-12f) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  if (a.sqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  // The sine scales the axis and the cosine becomes w: 90 degrees about y gives a half angle of 45
  // and (0, 0.707, 0, 0.707).
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

// Y * X * Z written out without the terms the axis turns' zeros cancel, and without a call for a zero
// angle: the same values as composing the three turns (a zero may come out with the other sign) at a
// fraction of the cost. Transforms and tweens call it every frame, mostly about one axis.
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  auto halfTurn = [](float degrees, float& s, float& c) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    s = half;
    c = 1.0f;
    if (half != 0.0f) {
      s = std::sin(half);
      c = std::cos(half);
    }
  };
  float sx, cx, sy, cy, sz, cz;
  halfTurn(ex, sx, cx);
  halfTurn(ey, sy, cy);
  halfTurn(ez, sz, cz);
  // Product of the y and x turns; the return line multiplies it by the z turn on the right, so z
  // acts on a vector first.
  const Quaternion yx{cy * sx, sy * cx, -(sy * sx), cy * cx};
  return {yx.x * cz + yx.y * sz, yx.y * cz - yx.x * sz, yx.w * sz + yx.z * cz, yx.w * cz - yx.z * sz};
}

// Brings an angle into [0, 360). fmod keeps the sign, so -90 becomes 270. A tiny negative such as
// -1e-9 rounds to exactly 360 after the addition, which the last test turns into 0.
static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  Quaternion q = Normalize(*this);
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: put all yaw into y, none into z.
    ex = std::copysign(90.0f, sinX);
    // With x at 90 degrees, y and z turn about the same line and only their difference survives:
    // Euler(90, 30, 10) reads back as (90, 20, 0).
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // When up is zero or parallel to forward it cannot fix the roll, so the shortest turn from +z is
  // used instead.
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch first computes the component known to be large, with s four times that component,
  // so the divisions stay away from zero. Looking along -z gives diagonal (-1, 1, -1) and trace
  // -1; the m11 branch then has s = 4 and yields (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have a zero cross product, so a perpendicular axis is chosen: from x, or
  // from y when a itself lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalizes to the half angle without
  // trigonometry. A zero input vector leaves (0, 0, 0, 1), the identity.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping b makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal inputs make sin(theta) almost zero, so a normalized straight blend replaces the
  // division.
  if (d > 0.9995f) {
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal; the cap keeps acos in range.
  float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below. Angle reports 0 under about 0.16 degrees, so the last small
  // step snaps to the target.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
