#include "templates/mesh_shapes.h"

#include <vector>

#include "platform/render/primitive_mesh.h"

namespace spire::MeshShapes {

using engine::Vector2;
using engine::Vector3;

namespace {

// Flat shaded: every face gets its own vertices; corners run clockwise seen from outside.
void AddFace(engine::Mesh& mesh, int submesh, std::initializer_list<Vector3> corners) {
  const Vector3* c = corners.begin();
  Vector3 normal = Vector3::Cross(c[1] - c[0], c[2] - c[0]).normalized();
  auto base = static_cast<uint32_t>(mesh.Vertices.size());
  const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  int k = 0;
  for (Vector3 v : corners) {
    mesh.Vertices.push_back(v);
    mesh.Normals.push_back(normal);
    mesh.Uv.push_back(uvs[k++]);
  }
  auto& tris = mesh.Submeshes[submesh];
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) tris.insert(tris.end(), {base, base + i, base + i + 1});
}

// A prism: `outline` (x, z) clockwise seen from above, extruded over y in [-h, h].
void AddPrism(engine::Mesh& mesh, int submesh, const std::vector<Vector2>& outline, float h) {
  const size_t n = outline.size();
  auto top = [&](size_t i) { return Vector3{outline[i].x, h, outline[i].y}; };
  auto bottom = [&](size_t i) { return Vector3{outline[i].x, -h, outline[i].y}; };
  for (size_t i = 1; i + 1 < n; ++i) {
    AddFace(mesh, submesh, {top(0), top(i), top(i + 1)});
    AddFace(mesh, submesh, {bottom(0), bottom(i + 1), bottom(i)});
  }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    AddFace(mesh, submesh, {bottom(i), bottom(j), top(j), top(i)});
  }
}

}  // namespace

engine::MeshPtr Blade(float length, float width, float thickness) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float w = width * 0.5f;
  // Clockwise seen from +y (x right, z up the screen): straight back edge, curved belly to the tip.
  std::vector<Vector2> outline = {{-w, 0.0f}, {-w, length * 0.78f}, {-w * 0.3f, length},
                                  {w, length * 0.72f}, {w, 0.0f}};
  AddPrism(*mesh, 0, outline, thickness * 0.5f);
  return mesh;
}

engine::MeshPtr BandedBox(Vector3 size, float bandFraction) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->Submeshes.resize(2);
  const float x = size.x * 0.5f, z = size.z * 0.5f, band = size.z * bandFraction * 0.5f;
  auto slab = [&](int submesh, float z0, float z1, float grow) {
    std::vector<Vector2> outline = {{-x - grow, z0}, {-x - grow, z1}, {x + grow, z1}, {x + grow, z0}};
    AddPrism(*mesh, submesh, outline, size.y * 0.5f + grow);
  };
  slab(0, -z, -band, 0.0f);
  slab(1, -band, band, 0.01f);
  slab(0, band, z, 0.0f);
  return mesh;
}

}  // namespace spire::MeshShapes
