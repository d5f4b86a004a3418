#pragma once
// Internal to the interface toolkit: one pass over the enabled canvases that lists the drawn elements in
// drawing order, layer by layer (a layer per root canvas or sorting canvas, lowest sort order first), with
// their boxes, maps to canvas space, group alpha, touch blocking and clipping.
#include <vector>

#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;

struct UIElement {
  Graphic* graphic = nullptr;
  Rect rect;         // element space
  Affine2D toCanvas;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;         // canvas units, when clipped
  int clipDepth = 0; // how many clip boxes enclose it (for pushing clip rects while drawing)
};

struct UILayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int sequence = 0;
  float scale = 1;  // screen pixels per canvas unit
  std::vector<UIElement> elements;
};

namespace UITree {
// Rebuilds the layer list (buffers are kept between calls).
const std::vector<UILayer*>& Build();
}  // namespace UITree

}  // namespace engine
