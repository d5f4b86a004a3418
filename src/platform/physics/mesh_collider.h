#pragma once
// A convex collider: the convex hull of a mesh's vertices (concave meshes are not supported).
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Vertices in the object's local space; the hull of them is the shape.
  const std::vector<Vector3>& vertices() const { return _vertices; }
  void SetVertices(std::vector<Vector3> vertices);
  // Always true: only convex hulls collide.
  bool convex() const { return true; }
  ColliderShape shape() const override;

 private:
  std::vector<Vector3> _vertices;
};

}  // namespace engine
