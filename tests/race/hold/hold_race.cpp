/*
 * Drives a built race scene through pointer presses and finds the player's lane through the level
 * manager and its current environment. Start loads a level, StartRaceByTap then begins its race,
 * and WinAndStartNextLevel moves a running race on to the next one. The throw counter listens to
 * one lane's zone, so it has to be hooked up again after a level change.
 */
#include "hold_race.h"

#include "opponents_and_results/panels/ui_controller.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace testing_support {

spire::Zone* HoldRace::Yours() {
  spire::LevelManager* levels = spire::LevelManager::Instance();
  spire::LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  return environment ? environment->YourZone() : nullptr;
}

spire::Knives* HoldRace::YourKnives() {
  spire::Zone* zone = Yours();
  return zone ? zone->GetKnives() : nullptr;
}

void HoldRace::Start(int cohorts, int levelIndex) {
  StartRace(cohorts, levelIndex, false);
  CountThrows();
}

void HoldRace::CountThrows() {
  throws = 0;
  spire::Zone* zone = Yours();
  ASSERT_NE(zone, nullptr);
  _throwCounting = zone->KnifeThrowEvent.Subscribe([this] { ++throws; });
}

void HoldRace::StartRaceByTap() {
  StepSeconds(2.0f);
  Press(true);
  Step();
  Press(false);
  Step();
  // A tap that opened a tournament's matchmaking starts the race when the panel hides.
  for (int i = 0; i < 600 && !game->IsGameStarted(); ++i) Step();
  ASSERT_TRUE(game->IsGameStarted());
}

void HoldRace::WinAndStartNextLevel() {
  spire::LevelManager* levels = spire::LevelManager::Instance();
  // Read before the win, because the index moves on when the next level loads.
  int next = levels->CurrentLevelIndex() + 1;
  spire::LevelCompleteDetector::Instance()->OnWin(spire::LevelWinType::FirstPlace);
  StepSeconds(3.0f);
  ui->OnNextLevelBtnClick();
  for (int frame = 0; frame < 600 && levels->CurrentLevelIndex() != next; ++frame) Step();
  ASSERT_EQ(levels->CurrentLevelIndex(), next);
  // The new level has its own zone, so counting restarts there before the tap.
  CountThrows();
  StartRaceByTap();
}

}  // namespace testing_support
