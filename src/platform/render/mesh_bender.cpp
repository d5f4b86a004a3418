/*
 * Curls a mesh around a circle and keeps a renderer showing the curled copy. Each Apply bends from
 * the untouched original into the copy, so successive angles do not add up. Attach has to succeed
 * first, since it fills both mesh pointers. An angle set while disabled is only stored, and
 * OnEnable applies it.
 */
#include "platform/render/mesh_bender.h"

#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace engine {

void MeshBender::Bend(const Mesh& source, Mesh& out, float degrees, MeshAxis lengthAxis, MeshAxis bendAxis,
                      float anchor) {
  out.Vertices = source.Vertices;
  out.Normals = source.Normals;
  out.MarkChanged();
  int l = static_cast<int>(lengthAxis), b = static_cast<int>(bendAxis);
  float radians = degrees * Mathf::Deg2Rad;
  // The source has already been copied to the output, so returning here leaves the undeformed
  // shape; ResetMesh relies on this with angle 0.
  if (l == b || std::fabs(radians) < 1e-6f || source.Vertices.empty()) return;
  Bounds bounds = source.CalculateBounds();
  float length = std::max(std::fabs(bounds.max[l] - anchor), std::fabs(bounds.min[l] - anchor));
  if (length < 1e-6f) return;
  // Each point along the length follows a circle of radius 1/curvature; the whole length turns by `degrees`.
  float curvature = radians / length;
  // A length of 2 turned by 90 degrees gives a radius of about 1.27.
  float radius = 1.0f / curvature;
  for (size_t i = 0; i < out.Vertices.size(); ++i) {
    Vector3& p = out.Vertices[i];
    float s = p[l] - anchor;
    float d = p[b];
    float theta = curvature * s;
    float c = std::cos(theta), sn = std::sin(theta);
    p[b] = radius - (radius - d) * c;
    p[l] = anchor + (radius - d) * sn;
    if (i < out.Normals.size()) {
      Vector3& n = out.Normals[i];
      float nl = n[l], nb = n[b];
      // Normals turn by the same theta as their vertex, which keeps the shading in step with the
      // curl.
      n[l] = nl * c - nb * sn;
      n[b] = nl * sn + nb * c;
    }
  }
}

bool MeshBender::Attach() {
  if (!_renderer) _renderer = GetComponent<MeshRenderer>();
  MeshRenderer* renderer = _renderer.Get();
  if (!renderer || !renderer->mesh()) return false;
  // Someone gave the renderer a new mesh (a skin): bend that one from now on.
  if (renderer->mesh() != _bent) {
    _original = renderer->mesh();
    _bent = std::make_shared<Mesh>(*_original);
    renderer->SetMesh(_bent);
  }
  return true;
}

void MeshBender::Apply() {
  if (isActiveAndEnabled() && Attach()) Bend(*_original, *_bent, _angle, LengthAxis, BendAxis, Anchor);
}

void MeshBender::SetAngle(float degrees) {
  _angle = degrees;
  Apply();
}

void MeshBender::ResetMesh() { SetAngle(0.0f); }

void MeshBender::OnEnable() { Apply(); }

void MeshBender::OnDisable() {
  MeshRenderer* renderer = _renderer.Get();
  // A mesh someone else set in the meantime is left in place.
  if (renderer && _original && renderer->mesh() == _bent) renderer->SetMesh(_original);
  _bent.reset();
}

}  // namespace engine
