#pragma once
// Internal to the interface toolkit: turns element geometry in canvas units into one frame's draw list
// (Dear ImGui's ImDrawList, in screen pixels with y down) for the GL overlay.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class UIPainter {
 public:
  UIPainter();
  ~UIPainter();

  // Starts a frame for a drawable of this size; `scale` is screen pixels per canvas unit.
  void Begin(int width, int height, float scale);
  void SetScale(float scale) { _scale = scale; }
  float scale() const { return _scale; }

  // A convex polygon given in canvas units.
  void Polygon(const std::vector<Vector2>& canvasPoints, Color color);
  // A triangle fan (p0, pi, pi+1) in canvas units; no anti-aliased fringe, so shared edges do not seam.
  void Fan(const std::vector<Vector2>& canvasPoints, Color color);
  // The same with a texture; `uvs` holds one texture coordinate per point.
  void Fan(const std::vector<Vector2>& canvasPoints, const std::vector<Vector2>& uvs, const TexturePtr& texture,
           Color color);
  // A box of element space mapped to the canvas; rounded corners when radius > 0.
  void Box(const Rect& rect, const Affine2D& toCanvas, float radius, Color color);
  // A textured quad (corners bottom-left, top-left, top-right, bottom-right) with the texture's full area.
  void Textured(const TexturePtr& texture, const Vector2 canvasCorners[4], Color color);
  // One character with its pen at `canvasPen` on the baseline, `size` canvas units high.
  void Glyph(uint32_t codepoint, Vector2 canvasPen, float size, Color color);
  // Shades the vertices added since `firstVertex` from `top` (at canvas y `topY`) to `bottom` (at `bottomY`).
  void Gradient(int firstVertex, float topY, float bottomY, Color top, Color bottom);
  int vertexCount() const;
  void PushClip(const Rect& canvasRect);
  void PopClip();

  // The finished list (an ImDrawList*) and the textures it refers to, for the renderer.
  void* drawList() const;
  const std::vector<TexturePtr>& textures() const { return _textures; }

 private:
  Vector2 ToScreen(Vector2 canvas) const;
  struct Impl;
  std::unique_ptr<Impl> _impl;
  float _scale = 1;
  int _height = 0;
  std::vector<TexturePtr> _textures;
};

}  // namespace engine
