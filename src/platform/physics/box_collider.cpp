/*
 * Holds a box's size and reports a real change through ShapeChanged, so equal values cost nothing.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size == _size) return;
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = _size;
  return s;
}

}  // namespace engine
