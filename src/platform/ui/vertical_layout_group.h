#pragma once
// Stacks the active children from the top down, `spacing` apart.
#include "platform/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;  // children take the group's inner width
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 private:
  Vector2 PreferredSize(const std::vector<RectTransform*>& children, const RectTransform* own, const Rect& ownRect) const;
};

}  // namespace engine
