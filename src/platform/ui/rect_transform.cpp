/*
 * Resolves anchored boxes into a rect around their own pivot and a map from that space to the
 * canvas. ParentFrame climbs to the top of the tree and calls Compute on the way back down, so
 * each query reflects the current fields of all the ancestors it passes. Only the sine and cosine
 * of the rotation are remembered between calls. The corner, bounds and hit queries all start from
 * OwnFrame.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace engine {

// The right-hand map applies first: parentToCanvas * local takes a point from the child's space
// through the parent's to the canvas.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Fails when the map flattens space, as with a zero scale. `out` must not be this object, whose
// fields are still read after `out` is first written.
bool Affine2D::Inverse(Affine2D& out) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    out = {};
    return false;
  }
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // The translation is undone through the inverted axes, so out.a to out.d must be set by now.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * Mathf::Deg2Rad;
  return TRS(t, std::cos(r), std::sin(r), s);
}

Affine2D Affine2D::TRS(Vector2 t, float cs, float sn, Vector2 s) {
  // Scales, then turns, then moves: with 90 degrees and scale (2, 1), the point (1, 0) goes to (0,
  // 2) before t is added.
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right in place. With size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the far edge
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta = sizeDelta - offset;
  anchoredPosition = anchoredPosition + Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta = sizeDelta + offset;
  anchoredPosition = anchoredPosition + Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

// Each setter keeps the opposite corner, so the second call doesn't disturb the first. Zero
// offsets fill the parent exactly.
void RectTransform::Stretch(Vector2 offsetMinValue, Vector2 offsetMaxValue) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(offsetMinValue);
  SetOffsetMax(offsetMaxValue);
}

// Null ends the climb in ParentFrame. A root canvas returns it even under another RectTransform,
// and so does a box whose direct parent has none, as farther ancestors are not searched.
RectTransform* RectTransform::parentRect() const {
  if (gameObject().GetComponent<Canvas>() && gameObject().GetComponent<Canvas>()->isRootCanvas()) return nullptr;
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::ParentFrame(Rect& parentRectValue, Affine2D& parentToCanvas) const {
  if (RectTransform* parent = parentRect()) {
    Rect grand;
    Affine2D grandMap;
    parent->ParentFrame(grand, grandMap);
    parent->Compute(grand, grandMap, parentRectValue, parentToCanvas);
    return;
  }
  // The top of a tree: the canvas box, with the origin at its bottom-left corner.
  Canvas* canvas = GetComponentInParent<Canvas>();
  // Without a canvas, units are screen pixels, in line with the factor of 1 from screenScale().
  Vector2 size = canvas ? canvas->canvasSize() : Vector2{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  parentRectValue = {0, 0, size.x, size.y};
  parentToCanvas = {};
}

void RectTransform::Compute(const Rect& parent, const Affine2D& parentToCanvas, Rect& outRect, Affine2D& outMap) const {
  const Transform& t = transform();
  if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // A root canvas covers the screen whatever its own fields say.
    outRect = {-parent.width * 0.5f, -parent.height * 0.5f, parent.width, parent.height};
    // The rect is centred on its own origin, so the map moves that origin to the middle: (540,
    // 960) for a 1080x1920 box.
    outMap = parentToCanvas * Affine2D::TRS(parent.center(), 0, {1, 1});
    return;
  }
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // Anchors 0 and 1 in a parent 400 wide with sizeDelta.x = -40 give 400 - 40 = 360.
  Vector2 size = (hi - lo) + sizeDelta;
  // The point between the anchors, at the pivot's fraction, from which anchoredPosition is
  // measured.
  Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vector3 local = t.localPosition();
  Vector3 scale = t.localScale();
  Vector2 at = reference + anchoredPosition + Vector2{local.x, local.y};
  // The pivot sits at the origin of the box's own space, so rotation and scale act around it.
  outRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  float cs, sn;
  Turn(cs, sn);
  outMap = parentToCanvas * Affine2D::TRS(at, cs, sn, {scale.x, scale.y});
}

Vector2 RectTransform::SizeIn(const Rect& parentRectValue) const {
  Rect own;
  Affine2D map;
  // The size doesn't depend on the parent's map, so a default one will do.
  Compute(parentRectValue, {}, own, map);
  return own.size();
}

// Recomputes the trigonometry only when the rotation's bits have changed. Only the z angle matters
// to a flat box.
void RectTransform::Turn(float& cosine, float& sine) const {
  Quaternion rotation = transform().localRotation();
  // Bitwise, so that a signed zero or a NaN is never taken for the rotation remembered.
  if (!_turnKnown || std::memcmp(&rotation, &_turnRotation, sizeof rotation) != 0) {
    float r = rotation.eulerAngles().z * Mathf::Deg2Rad;
    _turnCos = std::cos(r);
    _turnSin = std::sin(r);
    _turnRotation = rotation;
    _turnKnown = true;
  }
  cosine = _turnCos;
  sine = _turnSin;
}

void RectTransform::OwnFrame(Rect& ownRect, Affine2D& toCanvas) const {
  Rect parent;
  Affine2D map;
  ParentFrame(parent, map);
  Compute(parent, map, ownRect, toCanvas);
}

float RectTransform::screenScale() const {
  Canvas* canvas = GetComponentInParent<Canvas>();
  // Nested canvases use the root's units, so the root's factor applies to them too.
  return canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
}

Rect RectTransform::rect() const {
  Rect own;
  Affine2D ownMap;
  OwnFrame(own, ownMap);
  return own;
}

Affine2D RectTransform::localToCanvas() const {
  Rect own;
  Affine2D ownMap;
  OwnFrame(own, ownMap);
  return ownMap;
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  Rect own;
  Affine2D ownMap;
  OwnFrame(own, ownMap);
  // Bottom-left, top-left, top-right, bottom-right in the box's own space, the same order
  // Image::Paint uses for its quad.
  out[0] = ownMap.Apply(own.min());
  out[1] = ownMap.Apply({own.x, own.y + own.height});
  out[2] = ownMap.Apply(own.max());
  out[3] = ownMap.Apply({own.x + own.width, own.y});
}

Rect RectTransform::canvasRect() const {
  Vector2 c[4];
  GetCanvasCorners(c);
  // Bounds all four corners because a turned box can have its extremes at any of them: a 100x100
  // box at 45 degrees is about 141 wide.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::screenRect() const {
  float s = screenScale();
  Rect r = canvasRect();
  // Canvas and screen share the bottom-left origin, so scaling alone converts between them.
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Rect own;
  Affine2D ownMap, inverse;
  OwnFrame(own, ownMap);
  if (!ownMap.Inverse(inverse)) return false;
  // Tests in the box's own space, so a turned box is matched by its real outline and not by its
  // bounds. At a scale of 0.5, pixel 270 is canvas unit 540 before the inverse map is applied.
  return own.Contains(inverse.Apply(screen * (1.0f / screenScale())));
}

}  // namespace engine
