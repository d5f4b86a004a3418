/*
 * Holds a capsule's measures, reports real changes through ShapeChanged, and builds the shape on
 * request.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius == _radius) return;
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == _height) return;
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  axis = std::clamp(axis, 0, 2);
  if (axis == _direction) return;
  _direction = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = _radius;
  // Radius 2 with height 3 gives a shape 4 high; _height keeps the 3, so a smaller radius later
  // brings it back.
  s.height = std::max(_height, 2.0f * _radius);
  s.direction = _direction;
  return s;
}

}  // namespace engine
