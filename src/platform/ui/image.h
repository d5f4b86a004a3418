#pragma once
// A coloured or sprite-textured box, optionally with rounded corners, filled fully or by an amount
// (horizontal, vertical or radial).
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; vertical: Bottom/Top; radial: where the sweep starts.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  TexturePtr sprite;            // none: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Top;
  float fillAmount = 1;         // 0..1
  bool fillClockwise = true;
  float cornerRadius = 0;       // canvas units; rounded panels
  bool preserveAspect = false;

  void Paint(UIPainter& painter, const Rect& rect, const Affine2D& toCanvas, float alpha) override;

  // The filled part of `rect` as a triangle fan (p0, pi, pi+1): a box for the linear fills, the centre and
  // the swept border for the radial one. Empty when nothing is filled.
  static void FillPolygon(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise,
                          std::vector<Vector2>& out);
};

}  // namespace engine
