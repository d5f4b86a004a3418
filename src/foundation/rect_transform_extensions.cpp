/*
 * Maps edge distances onto the two corner offsets of an interface box; each setter rewrites one
 * coordinate and keeps the other.
 */
#include "foundation/rect_transform_extensions.h"

#include "platform/ui/rect_transform.h"

namespace spire::RectTransformExtensions {

void SetLeft(engine::RectTransform& rt, float v) { rt.SetOffsetMin({v, rt.offsetMin().y}); }
void SetBottom(engine::RectTransform& rt, float v) { rt.SetOffsetMin({rt.offsetMin().x, v}); }
// SetRight(rt, 10) stores -10, because a positive distance means inwards from the upper-right
// anchor; GetRight then returns -10.
void SetRight(engine::RectTransform& rt, float v) { rt.SetOffsetMax({-v, rt.offsetMax().y}); }
void SetTop(engine::RectTransform& rt, float v) { rt.SetOffsetMax({rt.offsetMax().x, -v}); }
float GetLeft(const engine::RectTransform& rt) { return rt.offsetMin().x; }
float GetBottom(const engine::RectTransform& rt) { return rt.offsetMin().y; }
float GetRight(const engine::RectTransform& rt) { return rt.offsetMax().x; }
float GetTop(const engine::RectTransform& rt) { return rt.offsetMax().y; }

engine::Rect GetWorldRect(const engine::RectTransform& rt, engine::Vector2 scale) {
  engine::Vector2 corners[4];
  rt.GetCanvasCorners(corners);
  engine::Vector2 size = rt.rect().size();
  // Only the size is scaled; the corner is already in canvas space.
  return {corners[0].x, corners[0].y, size.x * scale.x, size.y * scale.y};
}

}  // namespace spire::RectTransformExtensions
