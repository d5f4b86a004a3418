/*
 * Renders triangle meshes in software, using a depth buffer instead of a graphics context. Draw
 * moves each part's triangles into view space, finds their common extent, scales them to pixels
 * and hands them to Fill, which keeps the nearest surface at each pixel and colours it through
 * Shade. With supersampling, Shrunk then averages the large picture down. The extent must be known
 * before the first fill, so triangles are collected first and drawn in a second pass.
 */
#include "templates/model_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace spire::ModelPicture {

using engine::Color;
using engine::Vector3;

namespace {

struct Triangle {
  Vector3 a, b, c;
  Color color;
};

// Flat shading: a soft key light from the upper left and ambient fill, as the scene's lighting.
Color Shade(const Triangle& t) {
  Vector3 n = Vector3::Cross(t.b - t.a, t.c - t.a).normalized();
  // Turns the normal towards the viewer, so either winding is lit from the front.
  if (n.z < 0) n = n * -1.0f;
  const Vector3 light = Vector3{-0.4f, 0.5f, 0.77f}.normalized();
  // The factor runs from 0.5 facing away from the light to 1.1 facing it, hence the clamp to 1 on
  // each channel below.
  const float k = 0.5f + 0.6f * std::max(0.0f, Vector3::Dot(n, light));
  return {std::min(1.0f, t.color.r * k), std::min(1.0f, t.color.g * k), std::min(1.0f, t.color.b * k), 1.0f};
}

void Fill(const Triangle& t, engine::Texture& picture, std::vector<float>& depth) {
  const int w = picture.width(), h = picture.height();
  const float area = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y);
  // A triangle seen edge-on covers nothing, and its area is the divisor of the weights below.
  if (std::abs(area) < 1e-9f) return;
  const Color shade = Shade(t);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t.a.x, t.b.x, t.c.x}))));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({t.a.x, t.b.x, t.c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t.a.y, t.b.y, t.c.y}))));
  const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({t.a.y, t.b.y, t.c.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Barycentric weights at the pixel's centre. The area is signed, so inside points get
      // positive weights for either winding.
      const float wa = ((t.b.x - px) * (t.c.y - py) - (t.c.x - px) * (t.b.y - py)) / area;
      const float wb = ((t.c.x - px) * (t.a.y - py) - (t.a.x - px) * (t.c.y - py)) / area;
      const float wc = 1.0f - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const float z = wa * t.a.z + wb * t.b.z + wc * t.c.z;
      float& nearest = depth[static_cast<size_t>(y) * w + x];
      // Larger z is nearer; on a tie the triangle drawn first stays.
      if (z <= nearest) continue;
      nearest = z;
      picture.SetPixel(x, y, shade);
    }
}

// Each square of `factor` × `factor` pixels becomes one: coverage averaged, colour weighted by it.
engine::TexturePtr Shrunk(const engine::Texture& large, int factor) {
  const int pixels = large.width() / factor;
  auto small = std::make_shared<engine::Texture>(pixels, pixels, Color(0, 0, 0, 0));
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      Color sum(0, 0, 0, 0);
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const Color c = large.GetPixel(x * factor + dx, y * factor + dy);
          sum = Color(sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a);
        }
      // With factor 2 and one opaque pixel of four, the result keeps that pixel's full colour at
      // alpha 0.25. Blocks without coverage stay transparent and skip the division by zero.
      if (sum.a > 0) small->SetPixel(x, y, Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (factor * factor)));
    }
  small->MarkChanged();
  return small;
}

}  // namespace

engine::TexturePtr Draw(std::span<const Part> parts, View view, int finalPixels, int supersample) {
  const int pixels = finalPixels * supersample;
  std::vector<Triangle> triangles;
  for (const Part& part : parts) {
    auto place = [&](uint32_t i) { return view(part.rotation * part.mesh->Vertices[i] + part.position); };
    for (const auto& submesh : part.mesh->Submeshes)
      for (size_t i = 0; i + 2 < submesh.size(); i += 3)
        triangles.push_back({place(submesh[i]), place(submesh[i + 1]), place(submesh[i + 2]), part.color});
  }
  // The fit below starts from the first triangle, so it needs at least one.
  if (triangles.empty()) return std::make_shared<engine::Texture>(finalPixels, finalPixels, Color(0, 0, 0, 0));
  auto picture = std::make_shared<engine::Texture>(pixels, pixels, Color(0, 0, 0, 0));
  // Fit the model's extent into the square with a margin, keeping its proportions.
  Vector3 lo = triangles.front().a, hi = lo;
  for (const Triangle& t : triangles)
    for (Vector3 p : {t.a, t.b, t.c}) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
  // The longer side takes 90% of the square: at 512 pixels it spans 460.8, leaving 25.6 on either
  // side.
  const float scale = pixels * 0.9f / std::max(hi.x - lo.x, hi.y - lo.y);
  const Vector3 centre = (lo + hi) * 0.5f;
  auto toPixels = [&](Vector3 p) {
    return Vector3{(p.x - centre.x) * scale + pixels * 0.5f, (p.y - centre.y) * scale + pixels * 0.5f, p.z};
  };
  // Minus infinity lets the first surface at a pixel win, whatever its depth.
  std::vector<float> depth(static_cast<size_t>(pixels) * pixels, -std::numeric_limits<float>::infinity());
  for (Triangle& t : triangles) {
    t.a = toPixels(t.a);
    t.b = toPixels(t.b);
    t.c = toPixels(t.c);
    Fill(t, *picture, depth);
  }
  picture->MarkChanged();
  return supersample > 1 ? Shrunk(*picture, supersample) : picture;
}

}  // namespace spire::ModelPicture
