#pragma once
// Triangle mesh data held on the CPU: positions, normals, uvs, colours and one index list per submesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {

// Axis-aligned box in the mesh's own space.
struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::vector<Vector3> Vertices;
  std::vector<Vector3> Normals;    // empty or one per vertex
  std::vector<Vector2> Uv;         // empty or one per vertex
  std::vector<Color> Colors;       // empty (white) or one per vertex
  std::vector<std::vector<uint32_t>> Submeshes{1};  // triangles, three indices each

  int subMeshCount() const { return static_cast<int>(Submeshes.size()); }
  size_t TriangleCount() const;
  // Smooth normals from the triangles (shared vertices average their faces).
  void RecalculateNormals();
  Bounds CalculateBounds() const;
  // Call after editing the arrays so the GPU copy is refreshed.
  void MarkChanged() { ++_version; }
  uint64_t version() const { return _version; }
  // Unique for the life of the process; GPU caches key on it.
  uint64_t id() const { return _id; }
  // Sizes the arrays for a mesh rebuilt every frame: positions, uvs and colours per vertex, no normals, one
  // submesh of `indexCount` indices; capacity is kept, so a steady size stops allocating.
  void ResizeUnlit(size_t vertexCount, size_t indexCount);
  // Appends `other` transformed by `offset`, its submeshes mapped one to one (missing ones created).
  void Append(const Mesh& other, Vector3 offset = {});

 private:
  uint64_t _id;
  uint64_t _version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
