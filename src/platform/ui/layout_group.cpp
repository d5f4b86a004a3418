/*
 * Registers enabled groups and supplies the placement helpers that concrete groups build SetLayout
 * from. Positions are relative to the group's top-left corner, with y negative downwards.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/scene/enabled_instances.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void LayoutGroup::OnEnable() { EnabledInstances<LayoutGroup>::Add(this); }

void LayoutGroup::OnDisable() { EnabledInstances<LayoutGroup>::Remove(this); }

const std::vector<LayoutGroup*>& LayoutGroup::enabledGroups() { return EnabledInstances<LayoutGroup>::All(); }

void LayoutGroup::ActiveChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child, const RectTransform* own, const Rect& ownRect) {
  // Asking the child would compute the group's box again for every child.
  return own && child.parentRect() == own ? child.SizeIn(ownRect) : child.rect().size();
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
  // Both anchors on one point span nothing, so sizeDelta is the child's whole size.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Moves from the top-left corner to the pivot: (10, -20) with size 100x50 and a central pivot
  // gives (60, -45).
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, topLeft.y - (1 - child.pivot.y) * size.y};
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 inner, Vector2 used) const {
  int a = static_cast<int>(childAlignment);
  // The value is read as a cell of a 3x3 grid: 5 gives column 2 and row 1, so fx = 1 and fy = 0.5.
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
  return {(inner.x - used.x) * fx, -(inner.y - used.y) * fy};
}

}  // namespace engine
