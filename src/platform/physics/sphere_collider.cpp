/*
 * Keeps a sphere's radius and hands it out as a ColliderShape, calling ShapeChanged only when the
 * radius differs.
 */
#include "platform/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius == _radius) return;
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = _radius;
  return s;
}

}  // namespace engine
