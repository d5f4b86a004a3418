/*
 * Shows a count as a row of blocks and reddens the background when it runs low.
 */
#include "meta/upgrades/knives_advanced_count.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace spire {

void KnivesAdvancedCount::Configure(const Parts& parts) {
  _blocks.assign(parts.blocks.begin(), parts.blocks.end());
  _bg = parts.bg;
  _red = parts.red;
}

void KnivesAdvancedCount::SetCount(int count) {
  // With 3 left of 10 blocks, 0 to 2 show; zero or less hides them all.
  for (int i = 0; i < BlocksCount(); ++i)
    if (engine::GameObject* block = _blocks[i].Get()) block->SetActive(i < count);
  if (engine::Image* bg = _bg.Get(); bg && count <= WarningCount) bg->color = _red;
}

}  // namespace spire
