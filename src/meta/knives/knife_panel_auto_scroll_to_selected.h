#pragma once
// Scrolls the collection so the selected knife's row is in view: vertical position
// (rows − 1 − row) / (rows − 1) with row = selected id / columns; the horizontal position is kept.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class ScrollRect;
}

namespace spire {

class KnifePanelAutoScrollToSelected : public engine::Component {
 public:
  engine::Vector2 gridSize{3, 5};  // x = columns, y = rows
  engine::Ref<engine::ScrollRect> scrollRect;

  // The position for `selectedId`; a single row is its own top.
  static float VerticalPosition(engine::Vector2 gridSize, int selectedId);
  void Start() override;
};

}  // namespace spire
