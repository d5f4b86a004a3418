/*
 * Follows the win and fail events of a loaded race, so that a test can step frames until one
 * arrives.
 */
#include "race_scene_run.h"

#include "opponents_and_results/panels/ui_controller.h"
#include "race/flow/game_manager.h"

namespace testing_support {

void RaceSceneRun::StartRace(int cohorts, int levelIndex, bool autoplay) {
  LoadRace(cohorts, levelIndex, autoplay);
  game = spire::GameManager::Instance();
  ui = spire::UIController::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(ui, nullptr);
  game->LevelCompletedEvent.Subscribe(game, [this](int) { _decided = won = true; });
  game->LevelFailEvent.Subscribe(game, [this](int) {
    _decided = true;
    won = false;
  });
}

bool RaceSceneRun::PlayUntilDecided(float seconds) {
  _decided = false;
  // The default 120 seconds allow 7200 steps at 60 a second; a decision ends the loop early.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !_decided; ++frame) Step();
  return _decided;
}

}  // namespace testing_support
