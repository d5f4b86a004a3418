// The "HOLD TO THROW" hint of the hold-tutorial cohort in the race scene as built: shown when a level
// loads, passed by a long press on the first level, gone after the first throw later on, and back as a
// reminder after short throws on the reminder levels.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui.h"
#include "race/control/real_control.h"
#include "hold_race.h"

namespace testing_support {
namespace {

using spire::ABCohort;

bool HintShown() { return engine::UI::Find("HUDCanvas/HoldTutorial") != nullptr; }

class HoldHint : public HoldRace {
 protected:
  // Loads the level and counts its presses that ended after one or two knives (the race's first tap too).
  void StartCounting(int cohorts, int levelIndex) {
    Start(cohorts, levelIndex);
    shortThrows = 0;
    spire::RealControl* control = spire::RealControl::OfCurrentLevel();
    ASSERT_NE(control, nullptr);
    _counting = control->ReleaseEvent.Subscribe([this](int knives) { shortThrows += knives <= 2; });
  }
  // Taps until `total` short throws have been made on the level.
  void TapUntilShortThrows(int total) {
    for (int attempt = 0; attempt < 40 && shortThrows < total; ++attempt) {
      Press(true);
      Step();
      Press(false);
      StepSeconds(0.6f);
    }
    ASSERT_EQ(shortThrows, total);
  }

  int shortThrows = 0;

 private:
  engine::Subscription _counting;
};

TEST_F(HoldHint, ALongPressPassesItOnTheFirstLevelAndLaterLevelsHideItAfterTheFirstThrow) {
  Start(static_cast<int>(ABCohort::HoldTutorial), 0);
  EXPECT_TRUE(HintShown()) << "shown when the level loads";
  StartRaceByTap();
  EXPECT_TRUE(HintShown());

  // Four knives in a press do not pass it, the fifth does.
  Press(true);
  int start = throws;
  for (int frame = 0; frame < 600 && throws - start < 4; ++frame) Step();
  ASSERT_EQ(throws - start, 4);
  EXPECT_TRUE(HintShown());
  for (int frame = 0; frame < 600 && throws - start < 5; ++frame) Step();
  EXPECT_FALSE(HintShown());
  Press(false);
  Step();

  // The second level shows it again; its first throw hides it 0.2 s later.
  WinAndStartNextLevel();
  EXPECT_TRUE(HintShown());
  Press(true);
  for (int frame = 0; frame < 600 && throws == 0; ++frame) Step();
  Press(false);
  StepSeconds(0.15f);
  EXPECT_TRUE(HintShown()) << "0.15 s after the first throw";
  StepSeconds(0.1f);
  EXPECT_FALSE(HintShown()) << "0.25 s after the first throw";
}

TEST_F(HoldHint, ComesBackAtTheThirdAndTheSixthShortThrowOfAReminderLevel) {
  StartCounting(static_cast<int>(ABCohort::HoldTutorial), 1);
  StartRaceByTap();
  TapUntilShortThrows(2);
  EXPECT_FALSE(HintShown()) << "two short throws";
  TapUntilShortThrows(3);
  EXPECT_TRUE(HintShown()) << "third short throw";
  // The reminder stays two seconds after the next throw.
  TapUntilShortThrows(4);
  EXPECT_TRUE(HintShown());
  StepSeconds(2.0f);
  EXPECT_FALSE(HintShown()) << "two seconds after the next throw";
  TapUntilShortThrows(5);
  EXPECT_FALSE(HintShown());
  TapUntilShortThrows(6);
  EXPECT_TRUE(HintShown()) << "sixth short throw";
}

TEST_F(HoldHint, OutsideTheCohortItIsNeverShown) {
  StartCounting(static_cast<int>(ABCohort::Control), 1);
  EXPECT_FALSE(HintShown());
  StartRaceByTap();
  TapUntilShortThrows(6);
  EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace testing_support
