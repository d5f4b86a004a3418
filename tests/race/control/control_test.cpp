// The throw loop: tap, hold and release events, the acceleration curve and the throw period.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ab_cohort.h"
#include "meta/upgrades/knives_count.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/pole/pole.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

// Tests press and release by setting the control's held flag between steps, then compare the
// knives on the lane and the events noted in a Recorder. A lane has one knife before anything is
// thrown, so its count is one more than the throws while new knives are still being made.
class ControlTest : public LaneScene {
 protected:
  // Records the events of the lane's control.
  struct Recorder {
    // A press counts as a tap or a hold, not both: one knife gives a tap, the five-knife press
    // gives a single hold.
    int taps = 0;
    int holds = 0;
    std::vector<int> releases;
    // Shots are numbered within a press, and a release carries the total: five knives give shots 1
    // to 5 and one release of 5.
    std::vector<int> shots;
    std::vector<engine::Subscription> subscriptions;
  };
  // The handlers keep a reference to the recorder, so it must stay in place for as long as events
  // can reach them.
  void Record(Lane& lane, Recorder& r) {
    r.subscriptions.push_back(lane.control->TapEvent.Subscribe([&r] { ++r.taps; }));
    r.subscriptions.push_back(lane.control->HoldEvent.Subscribe([&r] { ++r.holds; }));
    r.subscriptions.push_back(lane.control->ReleaseEvent.Subscribe([&r](int n) { r.releases.push_back(n); }));
    r.subscriptions.push_back(lane.control->KnivesShootEvent.Subscribe([&r](int n) { r.shots.push_back(n); }));
  }
  // The constant period keeps the spacing of throws independent of how long the press has lasted.
  Lane StartedLane(float period) {
    LaneOptions options;
    options.withBall = false;
    options.acceleration = ConstantPeriod(period);
    Lane lane = BuildLane(options);
    Step();
    StartRace();
    return lane;
  }
};

TEST_F(ControlTest, TapThrowsOneKnifeAndRaisesTapAndRelease) {
  Lane lane = StartedLane(0.2f);
  Recorder r;
  Record(lane, r);
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(3);
  EXPECT_EQ(lane.knives->AllKnivesCount(), 2);
  EXPECT_EQ(r.taps, 1);
  EXPECT_EQ(r.holds, 0);
  EXPECT_EQ(r.shots, std::vector<int>({1}));
  EXPECT_EQ(r.releases, std::vector<int>({1}));
}

// Six knives on the lane mean five thrown and one waiting, which is why the shots and the release
// end at 5.
TEST_F(ControlTest, HoldThrowsAStaircaseWithOneHoldEvent) {
  Lane lane = StartedLane(0.2f);
  Recorder r;
  Record(lane, r);
  lane.control->held = true;
  while (lane.knives->AllKnivesCount() < 6) Step();
  lane.control->held = false;
  Step(3);
  EXPECT_EQ(r.taps, 0);
  EXPECT_EQ(r.holds, 1);
  EXPECT_EQ(r.shots, std::vector<int>({1, 2, 3, 4, 5}));
  EXPECT_EQ(r.releases, std::vector<int>({5}));
  // The staircase rises one step per knife.
  const auto& knives = lane.knives->AllKnives();
  // The last pair includes the knife still waiting, so it too must sit one unit above the one
  // before.
  for (size_t i = 1; i < knives.size(); ++i)
    EXPECT_NEAR(knives[i]->transform().position().y - knives[i - 1]->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(ControlTest, NothingIsThrownBeforeTheRaceStarts) {
  LaneOptions options;
  options.withBall = false;
  Lane lane = BuildLane(options);
  Step();
  lane.control->held = true;
  StepSeconds(0.5f);
  EXPECT_EQ(lane.knives->AllKnivesCount(), 1);
}

// One starting knife and one for each press make 3. If the wait outlived the release, the count
// would still be 2.
TEST_F(ControlTest, ReleasingDuringTheWaitLetsTheNextPressThrowAtOnce) {
  Lane lane = StartedLane(1.0f);
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(2);
  lane.control->held = true;
  Step();
  EXPECT_EQ(lane.knives->AllKnivesCount(), 3) << "the second press does not wait out the 1 s period";
}

TEST_F(ControlTest, HoldPositionFollowsTheCurveAndResetsOnRelease) {
  auto settings = std::make_shared<spire::ControlAccelerationSettings>();
  // The period falls in a straight line from 0.3 s at curve position 0 to 0.1 s at position 1,
  // which a hold reaches after 2 s.
  settings->Curve = engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 0.1f);
  settings->Duration = 2.0f;
  LaneOptions options;
  options.withBall = false;
  options.acceleration = settings;
  Lane lane = BuildLane(options);
  Step();
  StartRace();

  EXPECT_NEAR(lane.control->ThrowPeriod(), 0.3f, 1e-4f);
  lane.control->held = true;
  // 60 frames are 1 s of the 2 s duration: position 0.5, so 0.3 - 0.5 * 0.2 = 0.2 s.
  Step(60, 1.0f / 60.0f);
  EXPECT_NEAR(lane.control->SpeedUpCurvePosition(), 0.5f, 0.01f);
  EXPECT_NEAR(lane.control->ThrowPeriod(), 0.2f, 0.005f);
  // The hold has now lasted 3 s, past the duration, and the position must stop at 1.
  Step(120, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(lane.control->SpeedUpCurvePosition(), 1.0f);
  EXPECT_NEAR(lane.control->ThrowPeriod(), 0.1f, 1e-4f);

  // Each classic cascade step (at most two) shortens the period by 0.02 s.
  struct Case {
    int feverCount;
    float expected;
  };
  // The curve is at its end, so the base stays 0.1 s and only the fever count changes the period.
  for (Case c : {Case{1, 0.08f}, Case{2, 0.06f}, Case{5, 0.06f}}) {
    lane.pole->SetFeverCount(c.feverCount);
    EXPECT_NEAR(lane.control->ThrowPeriod(), c.expected, 1e-4f) << "fever count " << c.feverCount;
  }
  lane.pole->SetFeverCount(0);

  lane.control->held = false;
  Step();
  EXPECT_FLOAT_EQ(lane.control->SpeedUpCurvePosition(), 0.0f);
}

TEST_F(ControlTest, NothingIsThrownWhileTheUndoRunsButTheHoldKeepsAdvancing) {
  LaneOptions options;
  options.acceleration = ConstantPeriod(0.1f);
  options.ballHeight = 30.0f;  // far above: nothing lands during the test
  Lane lane = BuildLane(options);
  Step();
  StartRace();
  lane.control->held = true;
  while (lane.knives->AllKnivesCount() < 4) Step();
  lane.control->held = false;
  Step(2);
  // An obstacle hit starts the lane's undo after a second of real time.
  lane.zone->OnObstacleHit();
  ASSERT_TRUE(lane.zone->KnivesUndoIsInProcess());
  // Counted after the hit. The half second below ends before the undo takes knives back, so the
  // count must neither rise nor fall; at a 0.1 s period an unblocked hold would throw about five.
  int before = lane.knives->AllKnivesCount();
  lane.control->held = true;
  StepSeconds(0.5f);
  EXPECT_EQ(lane.knives->AllKnivesCount(), before);
  EXPECT_GT(lane.control->SpeedUpCurvePosition(), 0.0f);
}

TEST_F(ControlTest, ManyBombsBudgetStopsNewKnivesOnceSpent) {
  struct Case {
    int storedLevel;
    int expectedBudget;
  };
  // Three target heights (1.5, 2.5, 3.5); ten extra below level index 5; 101 on the first level.
  for (Case c : {Case{7, 3}, Case{3, 13}, Case{0, 101}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.storedLevel);
    // The cases share one test body, so the scene is torn down and set up by hand between them.
    Reset();
    SetUp();
    SetCohorts(static_cast<int>(spire::ABCohort::ManyBombsEndGame));
    engine::PlayerPrefs::SetInt("CurrentLevelTransform", c.storedLevel);
    // Made before the lane, because the lane's first knife is already taken from the budget: 3
    // becomes 2.
    auto* budget = engine::GameObject::Create("KnivesCount")->AddComponent<spire::KnivesCount>();
    LaneOptions options;
    options.withBall = false;
    options.finishHeight = 4.5f;
    options.acceleration = ConstantPeriod(0.05f);
    Lane lane = BuildLane(options);
    Step();
    EXPECT_EQ(budget->count, c.expectedBudget - 1) << "the lane's first knife counts";
    // The checks below are written for the budget of 3; the larger ones are checked only for their
    // starting size.
    if (c.expectedBudget > 3) continue;

    StartRace();
    lane.control->held = true;
    // Time for about twenty throws at 0.05 s each, far more than the budget allows.
    StepSeconds(1.0f);
    EXPECT_EQ(budget->count, 0);
    EXPECT_EQ(lane.knives->AllKnivesCount(), 3);
    EXPECT_EQ(lane.knives->Current(), nullptr) << "the last knife is thrown and no new one is made";
  }
}

}  // namespace
}  // namespace testing_support
