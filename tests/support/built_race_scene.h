#pragma once
// The race scene exactly as the game builds it (camera, sky, water, fever look, interface) on the
// game's own levels, stepped headless as `sim` steps it, optionally played by the autoplayer.
#include "headless_scene.h"

namespace testing_support {

class BuiltRaceScene : public HeadlessScene {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the race scene for a player in `cohorts` at stored level `levelIndex`; a second call is a
  // relaunch with a fresh store.
  void LoadRace(int cohorts, int levelIndex = 0, bool autoplay = false);
  // Services a test wants alive before the scene loads, as the boot scene leaves them (timer updater, ads).
  virtual void AddBootServices() {}
};

}  // namespace testing_support
