/*
 * Turns shapes given in canvas units, y up, into ImGui vertices in screen pixels, y down. Begin
 * clears the previous frame and must come before any drawing; Box then feeds Polygon, while Fan,
 * Textured and Glyph write to the same list directly. Textures are held in _textures because the
 * list stores raw pointers that are read after painting ends. Gradient works afterwards,
 * recolouring vertices already written.
 */
#include "platform/ui/ui_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_font.h"

namespace engine {

// list keeps a pointer to shared, so shared is declared first and destroyed after it.
struct UIPainter::Impl {
  ImDrawListSharedData shared;
  ImDrawList list{&shared};
  std::vector<ImVec2> points;
  std::vector<Vector2> outline;  // reused by Box
};

UIPainter::UIPainter() : _impl(std::make_unique<Impl>()) {}
UIPainter::~UIPainter() = default;

namespace {
ImU32 ToU32(Color c) {
  // Clamping keeps a channel from spilling into its neighbour when packed; adding 0.5 rounds, so
  // 0.5 becomes 128.
  auto b = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}
// Canvas points closer than a hundredth of a pixel are one point.
bool NearlySame(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }
}  // namespace

void UIPainter::Begin(int width, int height, float scale) {
  _scale = scale;
  _height = height;
  _textures.clear();
  auto* atlas = static_cast<ImFontAtlas*>(UIFont::AtlasHandle());
  Impl& m = *_impl;
  m.shared.ClipRectFullscreen = ImVec4(0, 0, static_cast<float>(width), static_cast<float>(height));
  // AllowVtxOffset lets the list outgrow 16-bit indices. The reset below copies these flags into
  // the list, so they are set first.
  m.shared.InitialFlags = ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  m.shared.SetCircleTessellationMaxError(0.3f);
  if (atlas) {
    // Untextured fans and solid fills sample this white texel, so they share the font atlas with
    // text.
    m.shared.TexUvWhitePixel = atlas->TexUvWhitePixel;
    m.shared.TexUvLines = atlas->TexUvLines;
    m.shared.Font = atlas->Fonts[0];
    m.shared.FontSize = atlas->Fonts[0]->FontSize;
  }
  m.list._ResetForNewFrame();
  m.list.PushClipRectFullScreen();
  m.list.PushTextureID(atlas ? atlas->TexID : nullptr);
}

// With height 600 and scale 2, canvas (10, 20) lands at (20, 560).
Vector2 UIPainter::ToScreen(Vector2 p) const { return {p.x * _scale, _height - p.y * _scale}; }

void UIPainter::Polygon(const std::vector<Vector2>& pts, Color color) {
  if (pts.size() < 3 || color.a <= 0) return;
  auto& out = _impl->points;
  out.clear();
  // ImGui wants clockwise on screen for its anti-aliasing fringe; flipping y reverses canvas winding.
  for (Vector2 p : pts) {
    Vector2 s = ToScreen(p);
    out.push_back({s.x, s.y});
  }
  // Shoelace sum, twice the signed area. With y down it is positive for clockwise points, so
  // mirrored shapes are handled too and only the wrong winding is reversed.
  float area = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const ImVec2& a = out[i];
    const ImVec2& b = out[(i + 1) % out.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(out.begin(), out.end());
  _impl->list.AddConvexPolyFilled(out.data(), static_cast<int>(out.size()), ToU32(color));
}

void UIPainter::Fan(const std::vector<Vector2>& pts, Color color) {
  static const std::vector<Vector2> none;
  Fan(pts, none, nullptr, color);
}

// Fills with triangles that all start at the first point, so the other points must be visible from
// it in order. Five points give three triangles and nine indices. Unlike Polygon, the edges get no
// anti-aliasing.
void UIPainter::Fan(const std::vector<Vector2>& pts, const std::vector<Vector2>& uvs, const TexturePtr& texture,
                    Color color) {
  if (pts.size() < 3 || color.a <= 0) return;
  ImDrawList& l = _impl->list;
  if (texture) {
    _textures.push_back(texture);
    l.PushTextureID(texture.get());
  }
  int n = static_cast<int>(pts.size());
  l.PrimReserve((n - 2) * 3, n);
  // Read after PrimReserve, which may open a new vertex offset and restart the count at 0, and
  // before the vertex writes, which advance it.
  ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
  ImU32 col = ToU32(color);
  ImVec2 white = _impl->shared.TexUvWhitePixel;
  for (int i = 0; i < n; ++i) {
    Vector2 s = ToScreen(pts[i]);
    l.PrimWriteVtx({s.x, s.y}, texture && i < static_cast<int>(uvs.size()) ? ImVec2{uvs[i].x, uvs[i].y} : white, col);
  }
  for (int i = 1; i + 1 < n; ++i) {
    l.PrimWriteIdx(base);
    l.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    l.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  if (texture) l.PopTextureID();
}

void UIPainter::Box(const Rect& r, const Affine2D& m, float radius, Color color) {
  std::vector<Vector2>& pts = _impl->outline;
  pts.clear();
  // A corner cannot exceed half a side: a 100 x 20 box with radius 30 gets 10.
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  if (radius <= 0.5f) {
    pts.insert(pts.end(), {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()), m.Apply({r.x, r.y + r.height})});
  } else {
    // Quarter circles at the corners, counter-clockwise from the bottom-right one.
    const int steps = 8;
    Vector2 centers[4] = {{r.x + r.width - radius, r.y + radius},
                          {r.x + r.width - radius, r.y + r.height - radius},
                          {r.x + radius, r.y + r.height - radius},
                          {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
      // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90 and so on, nine points each
      // with both ends included.
      float start = -IM_PI * 0.5f + corner * IM_PI * 0.5f;
      for (int i = 0; i <= steps; ++i) {
        float a = start + (IM_PI * 0.5f) * i / steps;
        Vector2 p = m.Apply({centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
        // Where the radius is half a side, neighbouring corners meet in one point; a repeated point is a
        // zero-length edge that the anti-aliased fill draws as a dashed seam.
        if (pts.empty() || !NearlySame(pts.back(), p)) pts.push_back(p);
      }
    }
    if (pts.size() > 1 && NearlySame(pts.back(), pts.front())) pts.pop_back();
  }
  Polygon(pts, color);
}

// c runs bottom-left, top-left, top-right, bottom-right, to match the uv corners below.
void UIPainter::Textured(const TexturePtr& texture, const Vector2 c[4], Color color) {
  if (!texture || color.a <= 0) return;
  _textures.push_back(texture);
  Vector2 s[4];
  for (int i = 0; i < 4; ++i) s[i] = ToScreen(c[i]);
  // Texture rows start at the bottom: v = 0 at the bottom edge.
  _impl->list.AddImageQuad(texture.get(), {s[0].x, s[0].y}, {s[1].x, s[1].y}, {s[2].x, s[2].y}, {s[3].x, s[3].y},
                           {0, 0}, {0, 1}, {1, 1}, {1, 0}, ToU32(color));
}

void UIPainter::Glyph(uint32_t c, Vector2 pen, float size, Color color) {
  float pixels = size * _scale;
  auto* font = static_cast<ImFont*>(UIFont::FontFor(pixels));
  if (!font || c > 0xFFFF || color.a <= 0) return;
  // pen sits on the baseline, but RenderChar places a glyph from the top of its line.
  float top = pen.y + UIFont::Ascent(size);  // canvas y of the line's top
  Vector2 s = ToScreen({pen.x, top});
  ImWchar ch = font->FindGlyphNoFallback(static_cast<ImWchar>(c)) ? static_cast<ImWchar>(c) : '?';
  font->RenderChar(&_impl->list, pixels, {s.x, s.y}, ToU32(color), ch);
}

int UIPainter::vertexCount() const { return _impl->list.VtxBuffer.Size; }

// Multiplies a vertical blend into the vertices from firstVertex on; a vertexCount taken before
// drawing can mark that start. Between screen y 500 and 550 a vertex at 525 gets t = 0.5. Vertices
// beyond the ends are clamped, and a zero span uses the top colour.
void UIPainter::Gradient(int firstVertex, float topY, float bottomY, Color top, Color bottom) {
  ImDrawList& l = _impl->list;
  float sTop = _height - topY * _scale, sBottom = _height - bottomY * _scale;
  float span = sBottom - sTop;
  for (int i = firstVertex; i < l.VtxBuffer.Size; ++i) {
    ImDrawVert& v = l.VtxBuffer[i];
    float t = span != 0 ? std::clamp((v.pos.y - sTop) / span, 0.0f, 1.0f) : 0.0f;
    Color g = Color::Lerp(top, bottom, t);
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    v.col = ToU32({c.x * g.r, c.y * g.g, c.z * g.b, c.w * g.a});
  }
}

void UIPainter::PushClip(const Rect& r) {
  // The flip makes the canvas top edge the smaller screen y, as ImGui expects. The final true
  // intersects with the current clip, so a nested clip can only shrink it.
  Vector2 a = ToScreen({r.x, r.y + r.height}), b = ToScreen({r.x + r.width, r.y});
  _impl->list.PushClipRect({a.x, a.y}, {b.x, b.y}, true);
}

void UIPainter::PopClip() { _impl->list.PopClipRect(); }

void* UIPainter::drawList() const { return &_impl->list; }

}  // namespace engine
