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
  Vector2 used = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
  Vector2 start = Vector2{padding.left, -padding.top} + AlignmentOffset(inner, {inner.x, used.y});
  float y = start.y;
  for (RectTransform* child : children) {
    Vector2 size = child->rect().size();
    if (childControlWidth) size.x = inner.x;
    float x = start.x + AlignmentOffset(inner, size).x;
    Place(*child, {x, y}, size);
    y -= size.y + spacing;
  }
}

Vector2 VerticalLayoutGroup::PreferredSize() const {
  static thread_local std::vector<RectTransform*> children;
  ActiveChildren(children);
  Vector2 size;
  for (RectTransform* child : children) {
    Vector2 s = child->rect().size();
    size.x = std::max(size.x, s.x);
    size.y += s.y;
  }
  if (!children.empty()) size.y += spacing * static_cast<float>(children.size() - 1);
  return size + Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

}  // namespace engine
