// Lanes under the new fever rules: the knives they throw fill their gauge, the bots share one.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/bots/bot_fever_manager.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "race/fever/fever_manager.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

class LaneFeverTest : public LaneScene {
 protected:
  void SetUp() override {
    LaneScene::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    SetCohorts(static_cast<int>(spire::ABCohort::ManyBombsFever));
    player = engine::GameObject::Create("FeverManager")->AddComponent<spire::FeverManager>();
    bots = engine::GameObject::Create("BotFeverManager")->AddComponent<spire::BotFeverManager>();
  }
  void TearDown() override {
    engine::Input::Reset();
    LaneScene::TearDown();
  }
  Lane IdleLane(bool isYours, float x) {
    LaneOptions options;
    options.isYours = isYours;
    options.x = x;
    options.withBall = false;
    options.finishHeight = 40.0f;
    return BuildLane(options);
  }
  // Holds the screen too, so the gauges do not drain between throws.
  static void HoldScreen() { engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f}); }

  spire::FeverManager* player = nullptr;
  spire::BotFeverManager* bots = nullptr;
};

TEST_F(LaneFeverTest, PlayersTenthKnifeStartsFeverAndTheFirstSecondEarnsNothing) {
  Lane lane = IdleLane(true, 0.0f);
  int knivesAtFever = -1;
  lane.zone->FeverModeEnterEvent.Subscribe(lane.zone, [&] { knivesAtFever = lane.knives->AllKnivesCount(); });
  Step();
  StartRace();
  HoldScreen();
  lane.control->held = true;
  StepSeconds(0.9f);  // throws in the lane's first second count for nothing
  const int earlyKnives = lane.knives->AllKnivesCount();
  EXPECT_GT(earlyKnives, 2);
  EXPECT_FLOAT_EQ(player->CurrentPercent(), 0.0f);
  StepSeconds(0.2f);
  while (knivesAtFever < 0 && lane.knives->AllKnivesCount() < earlyKnives + 20) Step();
  ASSERT_TRUE(player->IsInFeverMode());
  EXPECT_TRUE(lane.zone->InFeverMode());
  // The throws that counted are those after the first second.
  EXPECT_GE(knivesAtFever - earlyKnives, 10);
  EXPECT_LE(knivesAtFever - earlyKnives, 11);
  EXPECT_FLOAT_EQ(bots->CurrentPercent(), 0.0f);
}

TEST_F(LaneFeverTest, BotLanesShareOneGaugeAndEnterFeverTogether) {
  Lane first = IdleLane(false, 9.0f);
  Lane second = IdleLane(false, 18.0f);
  int firstEnteredAt = -1, secondEnteredAt = -1;
  first.zone->FeverModeEnterEvent.Subscribe(first.zone, [&] { firstEnteredAt = engine::Time::frameCount; });
  second.zone->FeverModeEnterEvent.Subscribe(second.zone, [&] { secondEnteredAt = engine::Time::frameCount; });
  Step();
  StartRace();
  HoldScreen();
  StepSeconds(1.1f);
  first.control->held = true;
  second.control->held = true;
  StepSeconds(1.0f);  // five throws each at 0.2 s: ten for the shared gauge
  EXPECT_TRUE(bots->IsInFeverMode());
  EXPECT_GE(firstEnteredAt, 0);
  EXPECT_EQ(firstEnteredAt, secondEnteredAt);
  EXPECT_FLOAT_EQ(player->CurrentPercent(), 0.0f);

  // One bot's wrong action ends the fever of both.
  first.zone->CheckFeverWrongAction();
  EXPECT_TRUE(bots->IsInFeverMode()) << "in fever a lane does no wrong";
  bots->ExitFromFeverMode();
  bots->AddPercent();
  first.zone->CheckFeverWrongAction();
  EXPECT_FLOAT_EQ(bots->CurrentPercent(), 0.0f);
  EXPECT_FALSE(second.zone->InFeverMode());
}

}  // namespace
}  // namespace testing_support
