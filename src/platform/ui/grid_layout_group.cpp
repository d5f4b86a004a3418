/*
 * Derives a column count from the box width or the fixed constraint, then places each child by its
 * index. SetLayout and PreferredSize share ColumnCount and CellsSize, so the size reported matches
 * the cells placed.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::ColumnCount() const {
  if (constraintCount > 0) return constraintCount;
  auto* own = GetComponent<RectTransform>();
  float inner = own ? own->rect().width - padding.left - padding.right : cellSize.x;
  float step = cellSize.x + spacing.x;
  // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. The minimum of 1 keeps the divisions by the column
  // count valid.
  return std::max(1, step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : 1);
}

void GridLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  static thread_local std::vector<RectTransform*> children;
  ActiveChildren(children);
  int columns = ColumnCount();
  int count = static_cast<int>(children.size());
  Vector2 used = CellsSize(count, columns);
  Rect r = own->rect();
  Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  Vector2 start = Vector2{padding.left, -padding.top} + AlignmentOffset(inner, used);
  for (int i = 0; i < count; ++i) {
    int col = i % columns, row = i / columns;
    // Rows go down by subtracting, since y grows upwards from the top-left anchor.
    Place(*children[i], {start.x + col * (cellSize.x + spacing.x), start.y - row * (cellSize.y + spacing.y)}, cellSize);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  static thread_local std::vector<RectTransform*> children;
  ActiveChildren(children);
  Vector2 used = CellsSize(static_cast<int>(children.size()), ColumnCount());
  return {used.x + padding.left + padding.right, used.y + padding.top + padding.bottom};
}

Vector2 GridLayoutGroup::CellsSize(int count, int columns) const {
  int usedColumns = std::min(columns, count);
  // Rounds up so a partly filled last row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  int rows = count > 0 ? (count + columns - 1) / columns : 0;
  return {usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x,
          rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace engine
