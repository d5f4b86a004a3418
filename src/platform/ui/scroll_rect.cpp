/*
 * Scrolls by changing the content's anchoredPosition. Content and view are compared as canvas
 * rects, and the surplus of content size over view size is the range that positions are normalized
 * against. A drag moves the content, clamps it and then reports the position; setting a position
 * turns 0..1 back into such a move.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/scene/enabled_instances.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void ScrollRect::OnEnable() { EnabledInstances<ScrollRect>::Add(this); }

void ScrollRect::OnDisable() { EnabledInstances<ScrollRect>::Remove(this); }

const std::vector<ScrollRect*>& ScrollRect::enabledScrollRects() { return EnabledInstances<ScrollRect>::All(); }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ScrollRange() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

// The content's low edge measured back from the view's, as a share of the range: content 300 wide
// at x -50 in a view 100 wide at 0 gives 50 / 200 = 0.25. An axis without range reads as its left
// or top end.
Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  Vector2 range = ScrollRange();
  return {range.x > 0 ? std::clamp((vr.x - cr.x) / range.x, 0.0f, 1.0f) : 0.0f,
          range.y > 0 ? std::clamp((vr.y - cr.y) / range.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  Vector2 range = ScrollRange();
  Vector2 move;
  // The wanted low edge minus the present one; an axis that is off or has no range keeps a zero
  // move.
  if (horizontal && range.x > 0) move.x = (vr.x - std::clamp(n.x, 0.0f, 1.0f) * range.x) - cr.x;
  if (vertical && range.y > 0) move.y = (vr.y - std::clamp(n.y, 0.0f, 1.0f) * range.y) - cr.y;
  c->anchoredPosition = c->anchoredPosition + move;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ClampContent() {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  Vector2 range = ScrollRange();
  Vector2 move;
  // The content's low edge may go from the view's low edge down to `range` below it.
  move.x = std::clamp(cr.x, vr.x - range.x, vr.x) - cr.x;
  move.y = std::clamp(cr.y, vr.y - range.y, vr.y) - cr.y;
  // Replaces the clamp's result, which without range would join the low edges: content 300 high in
  // a view 400 high at y 0 goes to y 100.
  if (range.y <= 0) move.y = (vr.y + vr.height - cr.height) - cr.y;  // short content stays at the top
  c->anchoredPosition = c->anchoredPosition + move;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* c = content.Get();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!c || !canvas) return;
  // Screen pixels to canvas units: 30 pixels at scale 2 move the content by 15.
  Vector2 d = data.delta * (1.0f / canvas->rootCanvas()->scaleFactor());
  c->anchoredPosition = c->anchoredPosition + Vector2{horizontal ? d.x : 0.0f, vertical ? d.y : 0.0f};
  ClampContent();
  onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
