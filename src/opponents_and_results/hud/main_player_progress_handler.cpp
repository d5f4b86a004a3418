/*
 * Forwards the player's progress to one of two bars. The choice is made again on every call and
 * not stored, so switching the single bar on or off redirects the next call without any
 * notification.
 */
#include "opponents_and_results/hud/main_player_progress_handler.h"

#include "opponents_and_results/hud/level_progress_controller.h"
#include "platform/scene/game_object.h"

namespace spire {

void MainPlayerProgressHandler::Configure(LevelProgressController* defaultProgressController,
                                          LevelProgressController* multiplayerProgressController) {
  _defaultProgressController = defaultProgressController;
  _multiplayerProgressController = multiplayerProgressController;
}

LevelProgressController* MainPlayerProgressHandler::CurrentProgressController() const {
  LevelProgressController* single = _defaultProgressController.Get();
  // Tests the bar object's own active flag, so a hidden parent does not change the choice.
  if (single && single->gameObject().activeSelf()) return single;
  return _multiplayerProgressController.Get();
}

void MainPlayerProgressHandler::SetProgress(float progress, bool isWithAnimation) {
  if (LevelProgressController* bar = CurrentProgressController()) bar->SetProgress(progress, isWithAnimation);
}

float MainPlayerProgressHandler::GetProgress() const {
  LevelProgressController* bar = CurrentProgressController();
  // Reads 0 when neither bar is available, the same as an empty bar.
  return bar ? bar->GetProgress() : 0.0f;
}

void MainPlayerProgressHandler::Reset() {
  // Zeroes the bar in use at this moment; the other one keeps its value.
  if (LevelProgressController* bar = CurrentProgressController()) bar->Reset();
}

}  // namespace spire
