/*
 * Keeps a number within its limits and mirrors it in the anchors of a fill and a handle. Presses
 * and drags turn a screen point into a share of the slider's box, then take the same path as a
 * value set from code: clamp, store, update the anchors, and notify on a change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
bool IsVertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

// The limits may come in either order. NaN and both infinities become the lower one first, because
// std::clamp would not bound a NaN.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float old = _value;
  SetValueWithoutNotify(v);
  // Compares values after clamping, so asking for 5 while already at a maximum of 1 fires nothing.
  if (_value != old) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
  _value = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Swapped ones work: from 10 to 0, a value of 8 gives -2 /
  // -10 = 0.2.
  if (maxValue == minValue) return 0;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

// The fill stretches from the start edge to the value; the handle's anchors sit at the value.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = IsVertical(direction) ? 1 : 0;
  bool reversed = IsReversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    // The other axis keeps its full 0..1 span. At 0.3 right-to-left the fill covers 0.7 to 1 and
    // the handle stands at 0.7.
    Vector2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = reversed ? 1 - t : 0;
    (axis == 0 ? hi.x : hi.y) = reversed ? 1 : t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reversed ? 1 - t : t;
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromScreen(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!rt || !canvas || !IsInteractable()) return;
  Affine2D inverse;
  if (!rt->localToCanvas().Inverse(inverse)) return;
  Vector2 p = inverse.Apply(screen * (1.0f / canvas->rootCanvas()->scaleFactor()));
  // The origin is the pivot, so a box 200 wide with a centred pivot starts at -100 and p.x = 50
  // gives 150 / 200 = 0.75.
  Rect r = rt->rect();
  float t = IsVertical(direction) ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
  SetNormalizedValue(IsReversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromScreen(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromScreen(data.position); }

}  // namespace engine
