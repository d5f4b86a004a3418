/*
 * Sets the scroll position once at start from the stored skin choice and the grid's size.
 */
#include "meta/knives/knife_panel_auto_scroll_to_selected.h"

#include <algorithm>

#include "meta/knives/knife_skin_selection_manager.h"
#include "platform/ui/scroll_rect.h"

namespace spire {

// 1 is the top and 0 the bottom: in a 3 by 5 grid, id 7 is in row 2 and gives (5 − 1 − 2) / 4 =
// 0.5. Clamping keeps an id past the grid on the last row.
float KnifePanelAutoScrollToSelected::VerticalPosition(engine::Vector2 gridSize, int selectedId) {
  const int columns = std::max(1, static_cast<int>(gridSize.x));
  const int rows = static_cast<int>(gridSize.y);
  if (rows <= 1) return 1.0f;
  const int row = std::clamp(selectedId / columns, 0, rows - 1);
  return static_cast<float>(rows - 1 - row) / static_cast<float>(rows - 1);
}

void KnifePanelAutoScrollToSelected::Start() {
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) return;
  scroll->SetVerticalNormalizedPosition(
      VerticalPosition(gridSize, KnifeSkinSelectionManager::EnsureExists()->SelectedSkinIndex()));
}

}  // namespace spire
