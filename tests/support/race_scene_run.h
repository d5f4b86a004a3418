#pragma once
// The built race scene with its results followed: tests play levels to their decision and move on.
#include "built_race_scene.h"

namespace spire {
class GameManager;
class UIController;
}  // namespace spire

namespace testing_support {

class RaceSceneRun : public BuiltRaceScene {
 protected:
  // Loads the race as BuiltRaceScene does and starts following the game manager's results.
  void StartRace(int cohorts, int levelIndex, bool autoplay);
  // Steps until the running level is decided; false when `seconds` of game time pass first.
  bool PlayUntilDecided(float seconds = 120.0f);

  spire::GameManager* game = nullptr;
  spire::UIController* ui = nullptr;
  bool won = false;  // the last decided level was won

 private:
  bool _decided = false;
};

}  // namespace testing_support
