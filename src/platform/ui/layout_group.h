#pragma once
// Base of the layout groups: places the active children of its box once per frame before hit tests and
// drawing (children keep their own sizes unless the group controls them).
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace engine {

class RectTransform;
struct Rect;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void OnEnable() override;
  void OnDisable() override;

  // Places the children now.
  virtual void SetLayout() = 0;
  // Size the children need with padding, canvas units.
  virtual Vector2 PreferredSize() const = 0;

  // Every enabled group on an active object, so layout need not search the tree for them.
  static const std::vector<LayoutGroup*>& enabledGroups();

 protected:
  void ActiveChildren(std::vector<RectTransform*>& out) const;
  // A child's size as its rect() gives it, from the group's box `ownRect` (null `own`: the group has no box).
  static Vector2 ChildSize(const RectTransform& child, const RectTransform* own, const Rect& ownRect);
  // Anchors the child at the group's top-left corner with its box's top-left at `topLeft` (y down is negative).
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
  // Where a block of `used` size starts inside `inner` for the child alignment (x right, y down negative).
  Vector2 AlignmentOffset(Vector2 inner, Vector2 used) const;
};

}  // namespace engine
