/*
 * Writes the preferred size of a layout group or, failing that, of a text into the sizeDelta of
 * the same object's RectTransform, on the chosen axes only.
 */
#include "platform/ui/content_size_fitter.h"

#include <algorithm>

#include "platform/scene/enabled_instances.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

void ContentSizeFitter::OnEnable() { EnabledInstances<ContentSizeFitter>::Add(this); }

void ContentSizeFitter::OnDisable() { EnabledInstances<ContentSizeFitter>::Remove(this); }

const std::vector<ContentSizeFitter*>& ContentSizeFitter::enabledFitters() { return EnabledInstances<ContentSizeFitter>::All(); }

void ContentSizeFitter::SetLayout() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || (!horizontalFit && !verticalFit)) return;
  Vector2 preferred;
  if (auto* group = GetComponent<LayoutGroup>()) {
    preferred = group->PreferredSize();
  } else if (auto* text = GetComponent<Text>()) {
    // Unless the width is fitted too, the text is measured at the box's current width, which must
    // therefore be settled first.
    preferred = text->PreferredSize(horizontalFit ? 0 : rt->rect().width);
  } else {
    return;
  }
  Rect parent;
  Affine2D map;
  rt->ParentFrame(parent, map);
  // The anchors' span is part of the size; the rest is sizeDelta.
  if (horizontalFit) rt->sizeDelta.x = preferred.x - (rt->anchorMax.x - rt->anchorMin.x) * parent.width;
  // Anchors 0 and 1 in a parent 400 high span 400, so a preferred 300 gives sizeDelta.y = -100.
  if (verticalFit) rt->sizeDelta.y = preferred.y - (rt->anchorMax.y - rt->anchorMin.y) * parent.height;
}

}  // namespace engine
