#pragma once
// Base of the layout groups: places the active children of its box once per frame before hit tests and
// drawing (children keep their own sizes unless the group controls them).
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
  // Size the children need with padding, canvas units.
  virtual Vector2 PreferredSize() const = 0;

 protected:
  void ActiveChildren(std::vector<RectTransform*>& out) const;
  // Anchors the child at the group's top-left corner with its box's top-left at `topLeft` (y down is negative).
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
  // Where a block of `used` size starts inside `inner` for the child alignment (x right, y down negative).
  Vector2 AlignmentOffset(Vector2 inner, Vector2 used) const;
};

}  // namespace engine
