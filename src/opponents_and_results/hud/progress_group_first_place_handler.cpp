/*
 * Compares the progress of the child bars at intervals and moves the first-place mark when the
 * leader changes. Bars and marks are gathered once on waking into two lists joined by index alone,
 * and the last marked index is remembered between checks.
 */
#include "opponents_and_results/hud/progress_group_first_place_handler.h"

#include "opponents_and_results/hud/level_progress_controller.h"
#include "opponents_and_results/hud/progress_first_place_changer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void ProgressGroupFirstPlaceHandler::Awake() {
  for (LevelProgressController* bar : gameObject().GetComponentsInChildren<LevelProgressController>(true))
    _progressControllers.emplace_back(bar);
  // The nth changer must belong to the nth bar, so both searches include inactive children to keep
  // the lists aligned.
  for (ProgressFirstPlaceChanger* changer : gameObject().GetComponentsInChildren<ProgressFirstPlaceChanger>(true))
    _progressFirstPlaceChangers.emplace_back(changer);
}

void ProgressGroupFirstPlaceHandler::LateUpdate() {
  if (engine::Time::frameCount % CheckEveryFrames == 0) UpdateFirstPlace();
}

void ProgressGroupFirstPlaceHandler::UpdateFirstPlace() {
  int leader = -1;
  float best = 0.0f;
  for (size_t i = 0; i < _progressControllers.size(); ++i) {
    const LevelProgressController* bar = _progressControllers[i].Get();
    if (!bar) continue;
    const float value = bar->GetProgress();
    // The first live bar is always taken; later ones need a strictly larger value. Values 0.3,
    // 0.5, 0.5 give index 1.
    if (leader < 0 || value > best) {
      leader = static_cast<int>(i);
      best = value;
    }
  }
  // At 0.05 or below the previous leader keeps its mark.
  if (leader < 0 || best <= MinLeaderProgress || leader == _currentFirstPlaceIndex) return;
  auto changerAt = [this](int index) -> ProgressFirstPlaceChanger* {
    return index >= 0 && index < static_cast<int>(_progressFirstPlaceChangers.size())
               ? _progressFirstPlaceChangers[index].Get()
               : nullptr;
  };
  if (ProgressFirstPlaceChanger* previous = changerAt(_currentFirstPlaceIndex)) previous->SetFirstPlace(false);
  if (ProgressFirstPlaceChanger* next = changerAt(leader)) next->SetFirstPlace(true);
  _currentFirstPlaceIndex = leader;
}

}  // namespace spire
