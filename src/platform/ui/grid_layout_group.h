#pragma once
// Places the active children in cells of one size, row by row from the top left.
#include "platform/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int constraintCount = 0;  // fixed number of columns; 0 = as many as fit
  void SetLayout() override;
  Vector2 PreferredSize() const override;
  int ColumnCount() const;

 private:
  // The cells' extent (without padding) for `count` children in `columns` columns.
  Vector2 CellsSize(int count, int columns) const;
};

}  // namespace engine
