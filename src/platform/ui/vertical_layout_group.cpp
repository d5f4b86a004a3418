/*
 * Measures the active children, then places them in a column inside the padding, with y falling as
 * the stack grows downwards. SetLayout and the public PreferredSize share one measuring routine,
 * so the size reported matches the size laid out.
 */
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  static thread_local std::vector<RectTransform*> children;
  ActiveChildren(children);
  Rect r = own->rect();
  Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  Vector2 used = PreferredSize(children, own, r) - Vector2{padding.left + padding.right, padding.top + padding.bottom};
  // Passing the full inner width leaves only the vertical alignment in effect here; each child is
  // aligned horizontally by its own width in the loop.
  Vector2 start = Vector2{padding.left, -padding.top} + AlignmentOffset(inner, {inner.x, used.y});
  float y = start.y;
  for (RectTransform* child : children) {
    Vector2 size = ChildSize(*child, own, r);
    if (childControlWidth) size.x = inner.x;
    float x = start.x + AlignmentOffset(inner, size).x;
    Place(*child, {x, y}, size);
    // Starting at y = 0, a child 20 high with spacing 5 puts the next one at -25.
    y -= size.y + spacing;
  }
}

Vector2 VerticalLayoutGroup::PreferredSize() const {
  static thread_local std::vector<RectTransform*> children;
  ActiveChildren(children);
  auto* own = GetComponent<RectTransform>();
  return PreferredSize(children, own, own ? own->rect() : Rect{});
}

Vector2 VerticalLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children, const RectTransform* own,
                                           const Rect& ownRect) const {
  Vector2 size;
  for (RectTransform* child : children) {
    Vector2 s = ChildSize(*child, own, ownRect);
    size.x = std::max(size.x, s.x);
    size.y += s.y;
  }
  // Without the check, an empty list would wrap the unsigned size() - 1 to a huge number.
  if (!children.empty()) size.y += spacing * static_cast<float>(children.size() - 1);
  return size + Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

}  // namespace engine
