// The race camera of the scene as built stops following depth on the hold-tutorial level in every cohort
// that counts as the hold tutorial, and follows it again on the next level.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "race/camera/camera_follower.h"
#include "race/flow/game_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "support/built_race_scene.h"

namespace testing_support {
namespace {

using spire::ABCohort;

class CameraHoldTutorialTest : public BuiltRaceScene {
 protected:
  // Steps until the autoplayer has started the race on level `level` (one-based), then past the 0.1 s
  // after which the hold tutorial lets go of depth.
  static void PlayUntilStarted(int level) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
      spire::GameManager* game = spire::GameManager::Instance();
      if (game && game->IsGameStarted() && spire::LevelManager::Instance()->CurrentLevel() == level) break;
      Step();
    }
    ASSERT_TRUE(spire::GameManager::Instance()->IsGameStarted());
    ASSERT_EQ(spire::LevelManager::Instance()->CurrentLevel(), level);
    StepSeconds(0.15f);
  }
};

TEST_F(CameraHoldTutorialTest, DepthIsLetGoOnTheFirstLevelOfEveryHoldTutorialCohort) {
  struct Case {
    const char* name;
    ABCohort cohorts;
    bool firstLevelFollowsZ;
  };
  const Case cases[] = {
      {"Control", ABCohort::Control, true},
      {"HoldTutorial", ABCohort::HoldTutorial, false},
      {"CombinedABs", ABCohort::CombinedABs, false},
      {"HoldTutorial, CombinedABs", static_cast<ABCohort>(static_cast<int>(ABCohort::HoldTutorial) |
                                                           static_cast<int>(ABCohort::CombinedABs)), false},
      {"ManyBombsFever", ABCohort::ManyBombsFever, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(static_cast<int>(c.cohorts), 0, /*autoplay=*/true);
    PlayUntilStarted(1);
    spire::CameraFollower* camera = spire::CameraFollower::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FollowsZ(), c.firstLevelFollowsZ);
    // Won at once; the autoplayer presses next, and the second level follows depth again.
    spire::LevelCompleteDetector::Instance()->OnWin(spire::LevelWinType::FirstPlace);
    PlayUntilStarted(2);
    EXPECT_TRUE(camera->FollowsZ());
  }
}

}  // namespace
}  // namespace testing_support
