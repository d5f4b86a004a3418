/*
 * Splits a triangle mesh by a plane into two new meshes. SliceMesh first measures the signed
 * distance of each indexed vertex, then hands whole triangles to one Half and divides crossing
 * ones between both, collecting the cut segments that later become the caps. Each Half maps source
 * vertices to its own indices, so vertices shared in the source stay shared in the output. Results
 * are built in local meshes and reach the caller's outputs only on success.
 */
#include "platform/render/mesh_slicer.h"

#include <unordered_map>

namespace engine {

namespace {

// Tolerance for deciding whether the plane crosses the mesh at all; sorting vertices into halves
// compares with exactly 0.
constexpr float kOnPlane = 1e-5f;

// Two in-plane axes for projecting cap points.
void PlaneAxes(Vector3 n, Vector3& u, Vector3& v) {
  // The helper must not be nearly parallel to n, or the cross product shrinks towards zero. A
  // normal of (0, 1, 0) therefore uses the right axis.
  Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3::up() : Vector3::right();
  u = Vector3::Cross(helper, n).normalized();
  v = Vector3::Cross(n, u);
}

// One output half: vertices copied from the source on first use, edge points shared between the
// two triangles of an edge.
class Half {
 public:
  Half(const Mesh& source, Mesh& out) : _src(source), _out(out), _remap(source.Vertices.size(), -1) {
    _out = Mesh();
    // Both halves keep the source's submesh count, even where one ends up empty, so submesh
    // indices still match the materials.
    _out.Submeshes.assign(source.Submeshes.size(), {});
    _hasNormals = !source.Normals.empty();
    _hasUv = !source.Uv.empty();
    _hasColors = !source.Colors.empty();
  }

  uint32_t Source(uint32_t i) {
    if (_remap[i] < 0) _remap[i] = static_cast<int>(Push(_src.Vertices[i], Attr(i, i, 0)));
    return static_cast<uint32_t>(_remap[i]);
  }
  uint32_t EdgePoint(uint32_t a, uint32_t b, float t) {
    // The smaller index goes in the high half, so edge 7-3 and edge 3-7 share a key. The
    // neighbouring triangle may measure t from the other end, but it is the same crossing, so the
    // stored point serves both.
    uint64_t key = a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
    auto it = _edges.find(key);
    if (it != _edges.end()) return it->second;
    Vector3 p = Vector3::LerpUnclamped(_src.Vertices[a], _src.Vertices[b], t);
    uint32_t idx = Push(p, Attr(a, b, t));
    _edges.emplace(key, idx);
    return idx;
  }
  void Triangle(int submesh, uint32_t a, uint32_t b, uint32_t c) {
    auto& tris = _out.Submeshes[submesh];
    tris.insert(tris.end(), {a, b, c});
  }
  // A cap triangle facing `normal`, in the last submesh.
  void CapTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, const CutPlane& plane, const SliceOptions& o) {
    // Flips the winding when it disagrees with the wanted normal, so callers may pass the corners
    // in either order.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), normal) < 0) std::swap(b, c);
    // Cap corners get vertices of their own rather than sharing those of the sides, which gives
    // the cut a hard edge and separate uvs.
    uint32_t base = static_cast<uint32_t>(_out.Vertices.size());
    for (Vector3 p : {a, b, c}) {
      Attributes attr;
      attr.normal = normal;
      attr.uv = o.CapUv ? o.CapUv(p, plane) : ProjectUv(p, plane);
      attr.color = Color::white();
      Push(p, attr);
    }
    Triangle(static_cast<int>(_out.Submeshes.size()) - 1, base, base + 1, base + 2);
  }
  bool empty() const { return _out.TriangleCount() == 0; }

 private:
  struct Attributes {
    Vector3 normal;
    Vector2 uv;
    Color color;
  };
  static Vector2 ProjectUv(Vector3 p, const CutPlane& plane) {
    Vector3 u, v;
    PlaneAxes(plane.Normal, u, v);
    return {Vector3::Dot(p, u), Vector3::Dot(p, v)};
  }
  Attributes Attr(uint32_t a, uint32_t b, float t) const {
    Attributes r;
    if (_hasNormals) r.normal = Vector3::LerpUnclamped(_src.Normals[a], _src.Normals[b], t).normalized();
    if (_hasUv) r.uv = _src.Uv[a] + (_src.Uv[b] - _src.Uv[a]) * t;
    if (_hasColors) r.color = Color::Lerp(_src.Colors[a], _src.Colors[b], t);
    return r;
  }
  uint32_t Push(Vector3 p, const Attributes& a) {
    _out.Vertices.push_back(p);
    // Only channels the source has are written, which keeps each one either empty or one entry per
    // vertex.
    if (_hasNormals) _out.Normals.push_back(a.normal);
    if (_hasUv) _out.Uv.push_back(a.uv);
    if (_hasColors) _out.Colors.push_back(a.color);
    return static_cast<uint32_t>(_out.Vertices.size() - 1);
  }

  const Mesh& _src;
  Mesh& _out;
  std::vector<int> _remap;
  std::unordered_map<uint64_t, uint32_t> _edges;
  bool _hasNormals, _hasUv, _hasColors;
};

}  // namespace

bool SliceMesh(const Mesh& mesh, const CutPlane& plane, const SliceOptions& options, Mesh& above, Mesh& below) {
  const auto& v = mesh.Vertices;
  std::vector<float> side(v.size());
  bool anyAbove = false, anyBelow = false;
  for (auto& tris : mesh.Submeshes)
    for (uint32_t i : tris) {
      // Only vertices used by an index are measured, so stray ones cannot make the plane count as
      // crossing.
      side[i] = plane.Side(v[i]);
      anyAbove |= side[i] > kOnPlane;
      anyBelow |= side[i] < -kOnPlane;
    }
  if (!anyAbove || !anyBelow) return false;

  Mesh upper, lower;
  Half up(mesh, upper), down(mesh, lower);
  std::vector<std::pair<Vector3, Vector3>> cutSegments;

  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.Submeshes[s];
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t idx[3] = {tris[t], tris[t + 1], tris[t + 2]};
      bool isAbove[3];
      int aboveCount = 0;
      for (int k = 0; k < 3; ++k) {
        // A vertex exactly on the plane counts as above, so each vertex belongs to one side.
        isAbove[k] = side[idx[k]] >= 0;
        aboveCount += isAbove[k];
      }
      if (aboveCount == 3 || aboveCount == 0) {
        Half& h = aboveCount ? up : down;
        h.Triangle(s, h.Source(idx[0]), h.Source(idx[1]), h.Source(idx[2]));
        continue;
      }
      // Rotate so the lone vertex (the one on its own side) comes first; winding is kept.
      bool loneAbove = aboveCount == 1;
      int lone = 0;
      while (isAbove[lone] != loneAbove) ++lone;
      uint32_t a = idx[lone], b = idx[(lone + 1) % 3], c = idx[(lone + 2) % 3];
      // The ends lie on different sides, so the divisor cannot be zero. Distances 1 and -3 give 1
      // / 4 = 0.25, a quarter of the way from a to b.
      float tab = side[a] / (side[a] - side[b]);
      float tac = side[a] / (side[a] - side[c]);
      Half& loneHalf = loneAbove ? up : down;
      Half& pairHalf = loneAbove ? down : up;
      uint32_t l_ab = loneHalf.EdgePoint(a, b, tab), l_ac = loneHalf.EdgePoint(a, c, tac);
      loneHalf.Triangle(s, loneHalf.Source(a), l_ab, l_ac);
      uint32_t p_ab = pairHalf.EdgePoint(a, b, tab), p_ac = pairHalf.EdgePoint(a, c, tac);
      uint32_t pb = pairHalf.Source(b), pc = pairHalf.Source(c);
      // The pair's side is the quad ab, b, c, ac, split along the diagonal from ab to c with the
      // source winding kept.
      pairHalf.Triangle(s, p_ab, pb, pc);
      pairHalf.Triangle(s, p_ab, pc, p_ac);
      cutSegments.emplace_back(Vector3::LerpUnclamped(v[a], v[b], tab), Vector3::LerpUnclamped(v[a], v[c], tac));
    }
  }

  if (options.FillCut && !cutSegments.empty()) {
    // Fan every cut segment to the centre of the cut: closes any cross-section that is star-shaped
    // around that centre, which covers the convex low-poly shapes we shatter.
    Vector3 centre;
    for (auto& [p, q] : cutSegments) centre += p + q;
    // Each segment adds two points, so 4 segments divide the sum by 8.
    centre = centre / (2.0f * cutSegments.size());
    for (auto& [p, q] : cutSegments) {
      // Skips segments that span no area with the centre, such as the zero-length one left when
      // the lone vertex lies on the plane.
      if (Vector3::Cross(p - centre, q - centre).sqrMagnitude() < 1e-12f) continue;
      // Each cap faces away from its own half: the upper one looks against the plane normal, the
      // lower one along it.
      up.CapTriangle(centre, p, q, -plane.Normal, plane, options);
      down.CapTriangle(centre, p, q, plane.Normal, plane, options);
    }
  }
  // Indices past a submesh's last full triangle count in the side test but produce no triangle, so
  // a half can still be empty here.
  if (up.empty() || down.empty()) return false;
  above = std::move(upper);
  below = std::move(lower);
  return true;
}

}  // namespace engine

