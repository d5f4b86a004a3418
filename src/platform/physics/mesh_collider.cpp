/*
 * Owns the hull's vertices and lends them to the shape.
 */
#include "platform/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::ConvexHull;
  // Borrowed, not copied: the shape must not outlive this collider.
  s.points = &_vertices;
  return s;
}

}  // namespace engine
