/*
 * Builds vertex and index data for simple solids and flat shapes. A shape function makes a
 * Builder, gives it corners, discs or a surface function, and returns the builder's mesh. Faces
 * pass through Triangle, which settles the winding from the vertex normals, so a wrong normal also
 * turns its faces round. A surface function maps two fractions from 0 to 1 to a position and a
 * normal.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

namespace engine::PrimitiveMesh {

namespace {

struct Builder {
  MeshPtr mesh = std::make_shared<Mesh>();

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh->Vertices.push_back(p);
    mesh->Normals.push_back(n);
    mesh->Uv.push_back(uv);
    return static_cast<uint32_t>(mesh->Vertices.size() - 1);
  }
  // Orders the triangle so its face points along its vertices' normals; builders then need not care.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    auto& v = mesh->Vertices;
    auto& n = mesh->Normals;
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // The squared length of the cross product is (2 x area) squared, so legs of 0.001 give 1e-12
    // and stay, while legs of 0.0001 give 1e-16 and are dropped.
    if (face.sqrMagnitude() < 1e-14f) return;  // poles of round shapes
    if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    auto& tris = mesh->Submeshes[0];
    tris.insert(tris.end(), {a, b, c});
  }
  // Corners must run round the outline, because a-c is the shared diagonal. If c and d coincide,
  // only the first triangle survives.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A (columns + 1) x (rows + 1) vertex grid from a surface function, quads between neighbours.
  template <class Surface>
  void Grid(int columns, int rows, Surface surface) {
    // Indices start here, so several grids and discs can share one mesh. Both counts must be at
    // least 1, since u and w divide by them.
    auto first = static_cast<uint32_t>(mesh->Vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        float u = static_cast<float>(c) / columns, w = static_cast<float>(r) / rows;
        auto [p, n] = surface(u, w);
        Vertex(p, n, {u, w});
      }
    // Rows are stored one after another: with 16 columns, at(2, 1) is first + 17 + 2. The extra
    // column repeats the first position of a closed shape with u = 1, so the texture does not run
    // backwards across the seam.
    auto at = [&](int c, int r) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
  }
  // A flat disc at height y facing `up` (+1) or down (-1).
  void Disc(float radius, float y, float up, int segments) {
    // The disc has its own vertices even where it meets a side wall, which keeps the rim a hard
    // edge.
    uint32_t centre = Vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
      Vector3 p0{std::cos(a0) * radius, y, std::sin(a0) * radius}, p1{std::cos(a1) * radius, y, std::sin(a1) * radius};
      uint32_t i0 = Vertex(p0, {0, up, 0}, {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f});
      uint32_t i1 = Vertex(p1, {0, up, 0}, {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f});
      Triangle(centre, i0, i1);
    }
  }
};

// Unit length, so it serves as a normal too; u = 0 is +x and u = 0.25 is +z.
Vector3 Around(float u) { return {std::cos(u * 2 * Mathf::PI), 0, std::sin(u * 2 * Mathf::PI)}; }

}  // namespace

MeshPtr Box(Vector3 size) {
  Builder b;
  Vector3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                               {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    // Picks a corner of the cube from -1 to 1, then scales it by the half size: for size (2, 4,
    // 6), (1, -1, -1) becomes (1, -2, -3).
    auto corner = [&](float su, float sv) { return Vector3::Scale(n + u * su + v * sv, h); };
    uint32_t a = b.Vertex(corner(-1, -1), n, {0, 0});
    uint32_t c1 = b.Vertex(corner(1, -1), n, {1, 0});
    uint32_t c2 = b.Vertex(corner(1, 1), n, {1, 1});
    uint32_t d = b.Vertex(corner(-1, 1), n, {0, 1});
    b.Quad(a, c1, c2, d);
  }
  return b.mesh;
}

MeshPtr Cylinder(float radius, float height, int segments) {
  Builder b;
  float h = height * 0.5f;
  b.Grid(segments, 1, [&](float u, float v) {
    Vector3 dir = Around(u);
    return std::pair{dir * radius + Vector3{0, -h + v * height, 0}, dir};
  });
  b.Disc(radius, h, 1, segments);
  b.Disc(radius, -h, -1, segments);
  return b.mesh;
}

MeshPtr Cone(float radius, float height, int segments) {
  Builder b;
  float h = height * 0.5f;
  // The side runs inwards by radius over height, so its normal rises by radius / height per unit
  // outwards: 0.5 for the default cone. Height must not be zero.
  float slope = radius / height;
  // One ring of side quads per segment keeps the tip normals per face (a faceted low-poly cone).
  b.Grid(segments, 1, [&](float u, float v) {
    Vector3 dir = Around(u);
    Vector3 n = (dir + Vector3{0, slope, 0}).normalized();
    return std::pair{dir * (radius * (1 - v)) + Vector3{0, -h + v * height, 0}, n};
  });
  b.Disc(radius, -h, -1, segments);
  return b.mesh;
}

MeshPtr Sphere(float radius, int segments, int rings) {
  Builder b;
  b.Grid(segments, rings, [&](float u, float v) {
    // Latitude runs from -90 to 90 degrees. The cosine at the poles is tiny rather than exactly
    // zero, which is why Triangle compares with a threshold.
    float lat = (v - 0.5f) * Mathf::PI;
    Vector3 n = Around(u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
    return std::pair{n * radius, n};
  });
  return b.mesh;
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
  Builder b;
  // Half the wall between the caps: radius 0.5 and height 2 give 0.5. A height below two radii
  // gives 0, hence a plain sphere.
  float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
  int rows = capRings * 2 + 1;
  b.Grid(segments, rows, [&](float u, float v) {
    int row = static_cast<int>(std::lround(v * rows));
    // Rows 0..capRings: lower cap; the next row starts the upper cap one straight length higher.
    bool upper = row > capRings;
    // With capRings = 4, rows 4 and 5 both get t = 0.5, the equator, and the quads between them
    // form the straight wall.
    float t = upper ? static_cast<float>(row - 1) / (2 * capRings) : static_cast<float>(row) / (2 * capRings);
    float lat = (t - 0.5f) * Mathf::PI;
    Vector3 n = Around(u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
    return std::pair{n * radius + Vector3{0, upper ? straight : -straight, 0}, n};
  });
  return b.mesh;
}

MeshPtr Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  Builder b;
  b.Grid(segments, tubeSegments, [&](float u, float v) {
    Vector3 ring = Around(u);
    float a = v * 2 * Mathf::PI;
    Vector3 n = ring * std::cos(a) + Vector3{0, std::sin(a), 0};
    return std::pair{ring * radius + n * tubeRadius, n};
  });
  return b.mesh;
}

MeshPtr Plane(float width, float depth, int cellsX, int cellsZ) {
  Builder b;
  b.Grid(std::max(1, cellsX), std::max(1, cellsZ), [&](float u, float v) {
    return std::pair{Vector3{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up()};
  });
  return b.mesh;
}

MeshPtr Quad(float width, float height) {
  Builder b;
  Vector3 n{0, 0, -1};
  float w = width * 0.5f, h = height * 0.5f;
  // C++ does not fix the order in which these arguments are evaluated, so the corners may be
  // stored in another order; the returned indices still match them.
  b.Quad(b.Vertex({-w, -h, 0}, n, {0, 0}), b.Vertex({-w, h, 0}, n, {0, 1}), b.Vertex({w, h, 0}, n, {1, 1}),
         b.Vertex({w, -h, 0}, n, {1, 0}));
  return b.mesh;
}

}  // namespace engine::PrimitiveMesh
