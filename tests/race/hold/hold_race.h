#pragma once
// The race scene as built, played by hand with the pointer, for the hold tutorial's tests: start a level
// with a tap, press and release, count the player's throws, move on to the next level.
#include "platform/input/input.h"
#include "platform/scene/event.h"
#include "support/race_scene_run.h"

namespace spire {
class Knives;
class Zone;
}  // namespace spire

namespace testing_support {

class HoldRace : public RaceSceneRun {
 protected:
  // Where the finger presses: the middle of the 540x960 screen, clear of every button.
  static constexpr engine::Vector2 Finger{270.0f, 480.0f};

  static spire::Zone* Yours();
  static spire::Knives* YourKnives();
  static void Press(bool down) { engine::Input::FeedPointerButton(0, down, Finger); }

  // Loads the race and counts the player's throws from then on.
  void Start(int cohorts, int levelIndex);
  // Lets the camera arrive, then starts the race with a one-frame tap.
  void StartRaceByTap();
  // Wins the running level, presses next and starts the next level's race.
  void WinAndStartNextLevel();

  int throws = 0;

 private:
  void CountThrows();
  engine::Subscription _throwCounting;
};

}  // namespace testing_support
