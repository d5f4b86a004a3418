#pragma once
// Base of the drawn elements (images, texts): colour and whether the element catches touches.
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace engine {

class UIPainter;
class RectTransform;
struct Rect;
struct Affine2D;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  Color tint = Color::white();  // the state look of the control it belongs to (pressed, disabled), multiplies `color`

  void Awake() override;
  RectTransform* rectTransform() const;
  // Adds the element's geometry; `alpha` is the product of the canvas groups above.
  virtual void Paint(UIPainter& painter, const Rect& rect, const Affine2D& toCanvas, float alpha) = 0;
  // Whether a point in the element's own space counts as a hit (the rect is already known to contain it).
  virtual bool HitTest(const Rect&, Vector2) const { return true; }
};

}  // namespace engine
