#pragma once
// An infinite plane (normal and signed distance from the origin) with ray intersection.
#include <cmath>

#include "platform/camera/ray.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;  // Dot(normal, p) + distance == 0 for points p on the plane

  constexpr Plane() = default;
  // The plane through `point` facing `inNormal`.
  Plane(Vector3 inNormal, Vector3 point) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, point)) {}
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

  // Distance along the ray to the plane. False when the ray is parallel or the plane lies behind it;
  // `enter` is then 0 when parallel and the (negative) distance behind otherwise, like the engine's.
  bool Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(ray.direction, normal);
    float num = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = num / denom;
    return enter > 0.0f;
  }
};

}  // namespace engine
