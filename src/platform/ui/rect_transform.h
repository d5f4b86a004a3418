#pragma once
// The interface element's box: anchors in its parent's rect, pivot, position and size, in canvas units
// (reference pixels, origin bottom-left, y up). Sits beside the object's Transform, whose local position
// (x, y) is an extra offset, local scale (x, y) scales about the pivot and z rotation turns about it.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A 2D affine map (canvas units), column-major: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D operator*(const Affine2D& o) const;
  // False (and identity) when the map is degenerate, e.g. a zero scale.
  bool Inverse(Affine2D& out) const;
  static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale);
  // The same map from the rotation's cosine and sine.
  static Affine2D TRS(Vector2 translation, float cosine, float sine, Vector2 scale);
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;  // the pivot relative to the anchors' reference point
  Vector2 sizeDelta{100, 100};  // size minus the distance between the anchors

  // Corner offsets from the anchors: lower-left and upper-right.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Stretches over the whole parent with the given corner offsets.
  void Stretch(Vector2 offsetMinValue = {}, Vector2 offsetMaxValue = {});

  // The box in its own space: the pivot at the origin.
  Rect rect() const;
  // From this element's space to canvas space.
  Affine2D localToCanvas() const;
  // The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  void GetCanvasCorners(Vector2 out[4]) const;
  // Axis-aligned box around the corners, canvas units.
  Rect canvasRect() const;
  // Same in screen pixels (y from the bottom).
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // The parent element, null at the top of a canvas.
  RectTransform* parentRect() const;
  // The local rect of the parent box (the canvas at the top) and the map from its space to the canvas.
  void ParentFrame(Rect& parentRect, Affine2D& parentToCanvas) const;
  // Own rect and map given the parent frame; used by the top-down passes.
  void Compute(const Rect& parentRectValue, const Affine2D& parentToCanvas, Rect& outRect, Affine2D& outMap) const;
  // Own size inside a parent box of the given rect, without walking up to the canvas for it.
  Vector2 SizeIn(const Rect& parentRectValue) const;

 private:
  // Cosine and sine of the transform's z turn; remembered for the rotation last seen, since the boxes are
  // computed many times a frame and rarely turn.
  void Turn(float& cosine, float& sine) const;
  // Own rect and map, from the parents' frames.
  void OwnFrame(Rect& ownRect, Affine2D& toCanvas) const;
  // Screen pixels per canvas unit of the root canvas above (1 outside a canvas).
  float screenScale() const;

  mutable bool _turnKnown = false;
  mutable Quaternion _turnRotation;
  mutable float _turnCos = 1, _turnSin = 0;
};

}  // namespace engine
