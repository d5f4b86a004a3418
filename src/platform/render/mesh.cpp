/*
 * Holds mesh arrays on the CPU and derives normals, bounds and joined meshes from them. Identity
 * and version work as a pair: construction, copying included, takes a fresh id from a process-wide
 * atomic counter, while assignment keeps the target's id and raises its version, so a cache keyed
 * on the id sees changed data rather than a new mesh. ResizeUnlit leaves the version alone; its
 * caller fills the arrays and then calls MarkChanged.
 */
#include "platform/render/mesh.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : _id(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& o)
    : Vertices(o.Vertices), Normals(o.Normals), Uv(o.Uv), Colors(o.Colors), Submeshes(o.Submeshes),
      _id(g_nextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& o) {
  Vertices = o.Vertices;
  Normals = o.Normals;
  Uv = o.Uv;
  Colors = o.Colors;
  Submeshes = o.Submeshes;
  MarkChanged();
  return *this;
}

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : Submeshes) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateNormals() {
  Normals.assign(Vertices.size(), Vector3{});
  for (auto& tris : Submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 a = Vertices[tris[i]], b = Vertices[tris[i + 1]], c = Vertices[tris[i + 2]];
      // Left-handed: clockwise triangles seen from outside face outwards.
      Vector3 n = Vector3::Cross(b - a, c - a);
      // The cross product is added unnormalised: its length is twice the triangle's area, so
      // larger faces weigh more in a shared normal.
      for (int k = 0; k < 3; ++k) Normals[tris[i + k]] += n;
    }
  for (auto& n : Normals) n = n.normalized();
  MarkChanged();
}

Bounds Mesh::CalculateBounds() const {
  if (Vertices.empty()) return {};
  float inf = std::numeric_limits<float>::max();
  Bounds b{{inf, inf, inf}, {-inf, -inf, -inf}};
  for (auto& v : Vertices)
    for (int k = 0; k < 3; ++k) {
      b.min[k] = std::min(b.min[k], v[k]);
      b.max[k] = std::max(b.max[k], v[k]);
    }
  return b;
}

void Mesh::Append(const Mesh& other, Vector3 offset) {
  auto base = static_cast<uint32_t>(Vertices.size());
  // An empty mesh counts as having each channel, because it has no earlier vertices that would
  // need filler.
  bool hadNormals = !Normals.empty() || Vertices.empty();
  bool hadUv = !Uv.empty() || Vertices.empty();
  bool hadColors = !Colors.empty() || Vertices.empty();
  for (auto& v : other.Vertices) Vertices.push_back(v + offset);
  // Keep the optional channels aligned with the vertices when only one side has them.
  auto align = [&](auto& mine, const auto& theirs, bool had, auto fill) {
    if (theirs.empty() && mine.empty()) return;
    // With 4 vertices without normals and 3 appended ones that have them, this pads to 4 before
    // the insert brings the channel to 7.
    if (!had) mine.resize(base, fill);
    if (theirs.empty()) mine.resize(Vertices.size(), fill);
    else mine.insert(mine.end(), theirs.begin(), theirs.end());
  };
  align(Normals, other.Normals, hadNormals, Vector3::up());
  align(Uv, other.Uv, hadUv, Vector2{});
  align(Colors, other.Colors, hadColors, Color::white());
  if (Submeshes.size() < other.Submeshes.size()) Submeshes.resize(other.Submeshes.size());
  for (size_t s = 0; s < other.Submeshes.size(); ++s)
    for (uint32_t i : other.Submeshes[s]) Submeshes[s].push_back(base + i);
  MarkChanged();
}

void Mesh::ResizeUnlit(size_t vertexCount, size_t indexCount) {
  Vertices.resize(vertexCount);
  Normals.clear();
  Uv.resize(vertexCount);
  Colors.resize(vertexCount);
  Submeshes.resize(1);
  Submeshes[0].resize(indexCount);
}

}  // namespace engine
