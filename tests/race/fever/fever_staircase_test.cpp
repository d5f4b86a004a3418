// Under the new fever rules knives thrown in fever pass the ball: in the race scene as built, a ball that
// falls behind such a staircase, or that the fever leaves under it, hops back onto its top step.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "platform/physics/rigidbody.h"
#include "race/fever/fever_manager.h"
#include "race/finish/finish.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

class FeverStaircase : public RaceSceneRun {
 protected:
  static spire::Zone* YourZone() { return spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone(); }

  // How far the player's intact ball is under the top knife of its lane (negative when above it).
  static float DepthUnderTopKnife() {
    spire::Zone* zone = YourZone();
    spire::Ball* ball = zone->GetBall();
    spire::Knife* top = zone->GetKnives()->Top();
    if (!ball || ball->IsDamaged() || !top) return 0.0f;
    return top->transform().position().y - ball->transform().position().y;
  }

  // Plays the running level by long holds, as a player who keeps a fever going does, until it is decided;
  // returns the longest run of seconds the ball spent more than a step under the top knife.
  float PlayByLongHolds() {
    float longestUnder = 0.0f, underSince = -1.0f;
    bool decided = false;
    for (int frame = 0; frame < 60 * 90 && !decided; ++frame) {
      const bool hold = static_cast<int>(engine::Time::time) % 4 != 3;  // 3 s held, 1 s released
      engine::Input::FeedPointerButton(0, hold, {270.0f, 480.0f});
      decided = PlayUntilDecided(1.5f / 60.0f);  // one frame
      if (YourZone()->GetFinish()->Entered()) break;
      const bool under = DepthUnderTopKnife() > spire::Knives::Interval;
      if (under && underSince < 0.0f) underSince = engine::Time::time;
      if (!under) underSince = -1.0f;
      if (underSince >= 0.0f) longestUnder = std::max(longestUnder, engine::Time::time - underSince);
    }
    // A won race goes on into its bonus stage, played by one long hold until its knives are gone; a race
    // not yet won is held to its end, which the opponent reaches slowly on the later levels.
    if (!decided) {
      engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
      EXPECT_TRUE(PlayUntilDecided(180.0f));
    }
    engine::Input::FeedPointerButton(0, false, {270.0f, 480.0f});
    return longestUnder;
  }
};

TEST_F(FeverStaircase, LongHoldsOnLongerLevelsNeverLeaveTheBallUnderItsStaircase) {
  StartRace(static_cast<int>(spire::ABCohort::LongerLevels) | static_cast<int>(spire::ABCohort::ManyBombsFever), 10,
            false);
  // Three levels in a row, each reached by the result panel's button.
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level played " << level);
    int fevers = 0;
    engine::Subscription counting = YourZone()->FeverModeEnterEvent.Subscribe([&] { ++fevers; });
    const float longestUnder = PlayByLongHolds();
    EXPECT_GT(fevers, 0) << "the holds keep a fever going";
    // A lifted ball rises behind a fever staircase for at most one jump before it hops onto it again.
    EXPECT_LT(longestUnder, 1.0f) << "seconds the ball spent under its own staircase";
    if (won)
      ui->OnNextLevelBtnClick();
    else
      ui->OnReplayBtnClick();
    StepSeconds(2.0f);
  }
}

// However the fever ends, the ball then stands on the staircase: a ball still rising far under the top
// knife would otherwise fall back through the stack (only its top knife collides) and stay beneath it.
TEST_F(FeverStaircase, FeverEndingWithTheBallFarUnderTheTopKnifeLiftsItOntoTheTopStep) {
  StartRace(static_cast<int>(spire::ABCohort::LongerLevels) | static_cast<int>(spire::ABCohort::ManyBombsFever), 10,
            false);
  StepSeconds(2.0f);  // the camera reaches its start
  spire::FeverManager* fever = spire::FeverManager::Instance();
  ASSERT_NE(fever, nullptr);
  engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
  // The press opens the tournament's matchmaking; the race starts when it hides.
  for (int i = 0; i < 600 && !game->IsGameStarted(); ++i) Step();
  StepSeconds(0.5f);
  fever->ChangePercent(1.0f);
  fever->EnterFeverMode();
  StepSeconds(2.5f);  // a fever staircase
  engine::Input::FeedPointerButton(0, false, {270.0f, 480.0f});
  Step();
  ASSERT_TRUE(YourZone()->InFeverMode());
  spire::Ball* ball = YourZone()->GetBall();
  const float top = YourZone()->GetKnives()->Top()->transform().position().y;
  ASSERT_GT(top, 16.0f);
  engine::Vector3 p = ball->transform().position();
  ball->transform().SetPosition({p.x, top - 8.0f, p.z});
  ball->Body()->SetVelocity({0.0f, 4.0f, 0.0f});  // rising, though not enough to reach the top knife
  fever->ExitFromFeverMode();
  StepSeconds(1.5f);

  ASSERT_EQ(YourZone()->GetBall(), ball);
  EXPECT_FALSE(ball->IsDamaged());
  EXPECT_LE(DepthUnderTopKnife(), spire::Knives::Interval) << "the ball is on its staircase";
}

}  // namespace
}  // namespace testing_support
