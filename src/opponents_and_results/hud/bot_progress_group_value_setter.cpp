/*
 * Finds the progress bars under this object once in Awake and then routes each opponent's progress
 * to its bar by index. Calls made before Awake find an empty list and do nothing.
 */
#include "opponents_and_results/hud/bot_progress_group_value_setter.h"

#include "opponents_and_results/hud/level_progress_controller.h"

namespace spire {

void BotProgressGroupValueSetter::Awake() {
  Singleton::Awake();
  const std::vector<LevelProgressController*> bars = gameObject().GetComponentsInChildren<LevelProgressController>(true);
  _botProgressControllers.clear();
  // Starts at 1 to skip the player's bar, so bot 0 maps to bars[1]; with no bars or just one the
  // list stays empty.
  for (size_t i = 1; i < bars.size(); ++i) _botProgressControllers.emplace_back(bars[i]);
}

void BotProgressGroupValueSetter::SetProgress(int botIndex, float value, bool isWithAnimation) {
  if (botIndex < 0 || botIndex >= BotsCount()) return;
  if (LevelProgressController* bar = _botProgressControllers[botIndex].Get()) bar->SetProgress(value, isWithAnimation);
}

void BotProgressGroupValueSetter::Reset() {
  for (const engine::Ref<LevelProgressController>& bar : _botProgressControllers)
    if (LevelProgressController* b = bar.Get()) b->Reset();
}

}  // namespace spire
