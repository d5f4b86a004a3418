#pragma once
// A viewport over a larger content box moved by dragging; what lies outside the viewport is clipped.
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to this object's box
  bool horizontal = false;
  bool vertical = true;
  Event<Vector2> onValueChanged;  // normalized position

  // 0..1 per axis: (0, 0) shows the bottom-left end of the content, (0, 1) its top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDrag(const PointerEventData& data) override;
  RectTransform* viewRect() const;

  // Every enabled scroll view on an active object, so drawing finds the clipping viewports without a search.
  static const std::vector<ScrollRect*>& enabledScrollRects();

 private:
  // How far the content can move past the viewport, canvas units (zero when it fits).
  Vector2 ScrollRange() const;
  // Keeps the content inside the viewport.
  void ClampContent();
};

}  // namespace engine
