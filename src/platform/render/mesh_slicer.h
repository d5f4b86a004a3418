#pragma once
// Cuts a triangle mesh in two along a plane, optionally closing each half with a cap over the cut.
#include <functional>

#include "platform/render/mesh.h"

namespace engine {

// Points p with Dot(Normal, p) > Distance lie above the plane.
struct CutPlane {
  Vector3 Normal;
  float Distance = 0;
  static CutPlane Through(Vector3 point, Vector3 normal) {
    Vector3 n = normal.normalized();
    return {n, Vector3::Dot(n, point)};
  }
  float Side(Vector3 p) const { return Vector3::Dot(Normal, p) - Distance; }
};

// Texture coordinates of a cap vertex, from its position (mesh space) and the plane.
using CapUvMapper = std::function<Vector2(Vector3 position, const CutPlane& plane)>;

struct SliceOptions {
  bool FillCut = true;
  CapUvMapper CapUv;  // null: planar projection onto the cut plane in mesh space
};

// Writes the parts above and below the plane. False (outputs untouched) when the plane misses the
// mesh. Caps go into the last submesh; they are exact for convex cross-sections.
bool SliceMesh(const Mesh& mesh, const CutPlane& plane, const SliceOptions& options, Mesh& above, Mesh& below);

}  // namespace engine
