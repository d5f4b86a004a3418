/*
 * Turns text into glyph quads and keeps them until the text or a layout setting changes. BuildMesh
 * measures the lines first, then places the glyphs, because anchor and alignment need the widest
 * line. The tint is stored in the vertex colours, so changing it also rebuilds the mesh.
 */
#include "platform/render/text_mesh.h"

#include "platform/render/font_atlas.h"

namespace engine {

MaterialPtr TextMesh::DefaultMaterial() {
  static MaterialPtr material = CreateDoubleSidedTransparent(ShaderKind::Unlit);
  return material;
}

TextMesh::TextMesh() : RendererComponent(RenderableKind::Text) { SetSharedMaterial(DefaultMaterial()); }

const MaterialProperties& TextMesh::drawProperties(const FontAtlas& font) {
  _drawProperties = propertyBlock();
  _drawProperties.SetTexture(ShaderProperty::MainTex, font.texture());
  return _drawProperties;
}

void TextMesh::SetText(std::string text) { _text = std::move(text); }

const MeshPtr& TextMesh::BuildMesh(FontAtlas& font) {
  bool same = _builtText == _text && _builtLineHeight == LineHeight && _builtAnchor == Anchor &&
              _builtAlignment == Alignment && _builtTint == Tint;
  if (same && _built) return _mesh;
  _builtText = _text;
  _builtLineHeight = LineHeight;
  _builtAnchor = Anchor;
  _builtAlignment = Alignment;
  _builtTint = Tint;

  Mesh& m = *_mesh;
  m.Vertices.clear();
  m.Normals.clear();
  m.Uv.clear();
  m.Colors.clear();
  m.Submeshes.assign(1, {});
  // Font units to world units: a font line height of 40 and LineHeight 1 give 0.025.
  float scale = font.lineHeight() > 0 ? LineHeight / font.lineHeight() : 0;
  auto codepoints = FontAtlas::DecodeUtf8(_text);

  // Line widths first, for alignment.
  std::vector<float> widths(1, 0.0f);
  for (uint32_t cp : codepoints) {
    if (cp == '\n') widths.push_back(0);
    else widths.back() += font.GetGlyph(cp).Advance * scale;
  }
  float blockWidth = 0;
  for (float w : widths) blockWidth = std::max(blockWidth, w);
  float blockHeight = LineHeight * widths.size();
  // Relies on the order of TextAnchor: LowerCenter is 7, so 7 % 3 = 1 shifts left by half the
  // width and 7 / 3 = 2 puts the bottom at 0.
  int a = static_cast<int>(Anchor);
  float left = -blockWidth * (a % 3) * 0.5f;
  // Rows of anchors: upper (top at 0), middle, lower (bottom at 0).
  float top = (a / 3 == 0) ? 0.0f : (a / 3 == 1 ? blockHeight * 0.5f : blockHeight);

  auto lineStart = [&](size_t line) {
    float slack = blockWidth - widths[line];
    return left + (Alignment == TextAlignment::Left ? 0 : Alignment == TextAlignment::Center ? slack * 0.5f : slack);
  };
  size_t line = 0;
  float penX = lineStart(0);
  float baseline = top - font.ascent() * scale;
  Vector3 n{0, 0, -1};
  for (uint32_t cp : codepoints) {
    if (cp == '\n') {
      ++line;
      penX = lineStart(line);
      baseline -= LineHeight;
      continue;
    }
    const Glyph& g = font.GetGlyph(cp);
    // Glyphs without an area add no quad but still move the pen.
    if (g.Size.x > 0) {
      float x0 = penX + g.Offset.x * scale, y0 = baseline + g.Offset.y * scale;
      float x1 = x0 + g.Size.x * scale, y1 = y0 + g.Size.y * scale;
      auto base = static_cast<uint32_t>(m.Vertices.size());
      // Lower left, upper left, upper right, lower right; the uvs below must keep this order.
      m.Vertices.insert(m.Vertices.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
      m.Normals.insert(m.Normals.end(), 4, n);
      m.Uv.insert(m.Uv.end(), {g.UvMin, {g.UvMin.x, g.UvMax.y}, g.UvMax, {g.UvMax.x, g.UvMin.y}});
      m.Colors.insert(m.Colors.end(), 4, Tint);
      m.Submeshes[0].insert(m.Submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    penX += g.Advance * scale;
  }
  m.MarkChanged();
  _built = true;
  return _mesh;
}

}  // namespace engine
