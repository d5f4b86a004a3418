/*
 * Checks which bot control stays on the opponent lane for a cohort mask, and how often that
 * control decides to hold in staged race situations. The fixture builds a player lane and a bot
 * lane carrying all three controls, and a Step must pass before the outcome of the choice can be
 * read. Decisions are random per call, so tests fix the draws with SetDraws, place knives, finish
 * or hazards, and compare the fraction of true answers with an expected rate. Tests that build
 * several races tear each one down before the next.
 */
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/bots/ai_control.h"
#include "opponents_and_results/bots/ai_control_v2.h"
#include "opponents_and_results/bots/ai_control_v3.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/hazards/dangerous_area_safe_part.h"
#include "race/hazards/dangerous_area_safe_parts.h"
#include "race/hazards/dangerous_areas.h"
#include "race/finish/finish.h"
#include "race/hazards/test_fever_gauge.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"
#include "templates/hazard_description.h"

namespace {

using spire::ABCohort;
using spire::AIControl;
using spire::AIControlV2;
using spire::AIControlV3;
using spire::BotControl;
using testing_support::Lane;
using testing_support::LaneOptions;

// Sets the two heights and the ball; the other fields keep their LaneOptions defaults. Giving one
// lane a higher first knife than the other decides who leads without playing the race.
LaneOptions Options(float firstKnifeHeight, float finishHeight, float ballHeight = 4.0f, bool withBall = true) {
  LaneOptions options;
  options.firstKnifeHeight = firstKnifeHeight;
  options.finishHeight = finishHeight;
  options.ballHeight = ballHeight;
  options.withBall = withBall;
  return options;
}

// Plain pointers to the controls added to one lane. Once the cohorts have chosen, only the kept
// control is still on the lane, so a test reads just the field that matches its cohorts.
struct Bots {
  AIControl* classic = nullptr;
  AIControlV2* balanced = nullptr;
  AIControlV3* catchUp = nullptr;
};

class BotScene : public testing_support::LaneScene {
 protected:
  void SetUp() override {
    LaneScene::SetUp();
    // A fixed seed repeats the same random sequence on each run, so a measured rate does not
    // wander across its tolerance.
    engine::Random::InitState(7);
  }

  // The player's lane, then a bot lane under one level root carrying all three bot controls.
  void BuildRace(int cohorts, LaneOptions playerOptions = {}, LaneOptions botOptions = {}) {
    SetCohorts(cohorts);
    detector = engine::GameObject::Create("Detector")->AddComponent<spire::LevelCompleteDetector>();
    player = BuildLane(playerOptions);
    // Whatever side and x the caller passes are replaced. The hazard test relies on this x of 9
    // when it places the ball over the bot lane.
    botOptions.isYours = false;
    botOptions.x = 9.0f;
    bot = BuildLane(botOptions);
    bot.control->held = false;
    // The scope lasts until the method returns, so it covers the whole assembly: the environment
    // knows its zones and the lane hangs under the root before the first control is added.
    engine::InstantiateScope scope;
    engine::GameObject* root = engine::GameObject::Create("Level");
    auto* environment = root->AddComponent<spire::LevelEnvironment>();
    environment->SetZones(player.zone, bot.zone);
    bot.zone->transform().SetParent(&root->transform(), true);
    engine::GameObject& lane = bot.zone->gameObject();
    bots.classic = lane.AddComponent<AIControl>();
    bots.balanced = lane.AddComponent<AIControlV2>();
    bots.catchUp = lane.AddComponent<AIControlV3>();
  }

  // The bot lane's root is the level object, so destroying it takes the lane, its controls and the
  // environment along. The player's lane and the detector stand outside that root and go
  // separately. The closing Step runs a frame before another race is built.
  void DestroyRace() {
    engine::GameObject::Destroy(&bot.zone->transform().root()->gameObject());
    engine::GameObject::Destroy(&player.zone->gameObject());
    engine::GameObject::Destroy(&detector->gameObject());
    Step();
  }

  // Fraction of `calls` answers that are true.
  template <class F>
  static float Rate(F&& answer, int calls = 20000) {
    // With no true answer the result is exactly 0, and with only true answers exactly 1, so tests
    // may compare those two with EXPECT_EQ. For independent answers at a rate of 0.9, 20000 calls
    // leave a spread of about 0.002.
    int yes = 0;
    for (int i = 0; i < calls; ++i) yes += answer() ? 1 : 0;
    return static_cast<float>(yes) / calls;
  }

  // Moves the bot lane's finish so its progress (last used knife over the climb) reads `progress`.
  void SetBotProgress(float progress) {
    // Solves progress = (last - ground) / (finish - ground) for the finish, leaving the knives
    // where they are. With the ground at 0, the last knife at 1.7 and progress 0.85, the finish
    // lands at 2.0. Progress must be above zero and LastUsed must return a knife.
    float ground = bot.ground->transform().position().y;
    float last = bot.knives->LastUsed()->transform().position().y;
    engine::Vector3 p = bot.finish->transform().position();
    bot.finish->transform().SetPosition({p.x, ground + (last - ground) / progress, p.z});
  }

  // BuildRace fills these and the next build overwrites them; after DestroyRace they refer to
  // destroyed objects until then.
  spire::LevelCompleteDetector* detector = nullptr;
  Lane player;
  Lane bot;
  Bots bots;
};

// With all three flags set V2 is still expected, so BalanceBot outranks the two flags that
// otherwise select V3. Presence is compared for each control, so a missing winner and a leftover
// loser both fail.
TEST_F(BotScene, CohortsKeepExactlyOneBotControl) {
  struct Case {
    int cohorts;
    BotControl::Kind kept;
  };
  const Case cases[] = {
      {0, BotControl::Kind::AIControl},
      {static_cast<int>(ABCohort::ManyBombsFever), BotControl::Kind::AIControlV3},
      {static_cast<int>(ABCohort::CombinedABs), BotControl::Kind::AIControlV3},
      {static_cast<int>(ABCohort::BalanceBot), BotControl::Kind::AIControlV2},
      {static_cast<int>(ABCohort::BalanceBot | ABCohort::ManyBombsFever | ABCohort::CombinedABs),
       BotControl::Kind::AIControlV2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cohorts);
    BuildRace(c.cohorts);
    Step();
    EXPECT_EQ(BotControl::SelectedKind(), c.kept);
    engine::GameObject& lane = bot.zone->gameObject();
    EXPECT_EQ(lane.GetComponent<AIControl>() != nullptr, c.kept == BotControl::Kind::AIControl);
    EXPECT_EQ(lane.GetComponent<AIControlV2>() != nullptr, c.kept == BotControl::Kind::AIControlV2);
    EXPECT_EQ(lane.GetComponent<AIControlV3>() != nullptr, c.kept == BotControl::Kind::AIControlV3);
    DestroyRace();
  }
}

// Index 5 gives 5 on the first scale and 7 on the second; index 14 gives 0 and 1. Both reach zero
// by index 15 and stay there.
TEST(BotHandicap, FallsWithTheStoredLevelIndex) {
  const int h7[] = {7, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1, 0, 0, 0};
  const int h10[] = {10, 10, 9, 9, 8, 7, 6, 6, 5, 4, 4, 3, 2, 1, 1, 0, 0};
  for (int index = 0; index <= 16; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(BotControl::LevelHandicap(index, AIControlV2::MaxHandicap), h7[index]);
    EXPECT_EQ(BotControl::LevelHandicap(index, AIControlV3::MaxHandicap), h10[index]);
  }
}

TEST_F(BotScene, ClassicBotWaitsForItsFirstMarginUpdate) {
  BuildRace(0, {}, Options(1.5f, 10.5f, 12.0f));
  StartRace();
  Step();  // starts: first knife in hand, margin still infinite
  AIControl* ai = bots.classic;
  EXPECT_TRUE(std::isinf(ai->DistanceFromBall()));
  // The ball hangs at 12.0, far above the first knife at 1.5, yet the answer must be false while
  // the margin is infinite.
  EXPECT_FALSE(ai->GetInputByDistanceFromBall());
  Step(2);
  EXPECT_FALSE(std::isinf(ai->DistanceFromBall()));
  // Even in the lead the margin stays at least the safe distance and within the slack.
  EXPECT_GE(ai->DistanceFromBall(), 1.0f);
  EXPECT_LE(ai->DistanceFromBall(), 1.0f + 0.05f * AIControl::FullyStupidFactor);
}

TEST_F(BotScene, ClassicBotHoldsNotWithoutABall) {
  BuildRace(0, {}, Options(1.5f, 10.5f, 4.0f, false));
  StartRace();
  // Five steps are more than the three after which the previous test sees a finite margin, so the
  // missing ball is what keeps the answers false.
  Step(5);
  EXPECT_FALSE(bots.classic->GetInputByDistanceFromBall());
  EXPECT_FALSE(bots.classic->CheckInput());
}

TEST_F(BotScene, NoHoldDuringTheStartDelayNorAfterThePlayersFinish) {
  const int balance = static_cast<int>(ABCohort::BalanceBot);
  BuildRace(balance, Options(1.5f, 4.5f), Options(1.5f, 10.5f, 8.0f));
  AIControlV2* ai = bots.balanced;
  Step();
  StartRace();
  EXPECT_GE(ai->StartDelay(), 0.1f);
  EXPECT_LE(ai->StartDelay(), 0.3f);
  ai->SetDraws(0.5f, 0.9f, false);  // progress 0 < start percent: holds on ~90 % of calls
  // No Step runs between these calls, so race time stands still inside the delay and not one call
  // may hold.
  EXPECT_EQ(Rate([&] { return ai->CheckInput(); }, 200), 0.0f);
  // Outlasts the longest possible delay of 0.3 seconds.
  StepSeconds(0.35f);
  float before = Rate([&] { return ai->HasDecidedToMove(false); }, 2000);
  EXPECT_NEAR(before, 0.9f, 0.03f);

  player.control->held = true;
  // The cap of 600 steps turns a lane that never finishes into a failed assertion instead of an
  // endless loop. The player's finish at 4.5 is much nearer than the bot's at 10.5.
  for (int i = 0; i < 600 && !player.finish->Entered(); ++i) Step();
  ASSERT_TRUE(player.finish->Entered());
  EXPECT_EQ(Rate([&] { return ai->CheckInput(); }, 500), 0.0f);
}

TEST_F(BotScene, LateSlowdownOfBotsNotTryingToWin) {
  BuildRace(static_cast<int>(ABCohort::BalanceBot));
  Step();
  AIControlV2* v2 = bots.balanced;
  v2->SetDraws(0.1f, 0.8f, false);
  SetBotProgress(0.85f);
  // A rate of 0.015 means about 300 true answers in 20000 calls; the tolerance allows 80 either
  // way, several times the random spread of about 17.
  EXPECT_NEAR(Rate([&] { return v2->HasDecidedToMove(false); }), 0.015f, 0.004f);
}

TEST_F(BotScene, CatchUpBotSlowsDownLinearlyTowardsTheFinish) {
  BuildRace(static_cast<int>(ABCohort::ManyBombsFever));
  Step();
  AIControlV3* v3 = bots.catchUp;
  struct Case {
    float progress, rate;
  };
  // The rate drops by 0.01 for each 0.1 of progress, from 0.035 at 0.8 to 0.015 at the finish. The
  // first case sits just past 0.8, so rounding of the finish height cannot drop it below that
  // point.
  for (const Case& c : {Case{0.8001f, 0.035f}, Case{0.9f, 0.025f}, Case{1.0f, 0.015f}}) {
    SCOPED_TRACE(c.progress);
    v3->SetDraws(0.1f, 0.8f, false);
    SetBotProgress(c.progress);
    EXPECT_NEAR(Rate([&] { return v3->HasDecidedToMove(false); }), c.rate, 0.005f);
  }
}

TEST_F(BotScene, CatchUpRuleIsSkippedWhenAimedAtTheBall) {
  // The player far ahead: the catch-up rule holds on 90 % of calls, the handicap rule on all of them.
  BuildRace(static_cast<int>(ABCohort::ManyBombsFever), Options(60.0f, 70.0f));
  Step();
  AIControlV3* v3 = bots.catchUp;
  v3->SetDraws(0.1f, 0.9f, false);
  EXPECT_NEAR(Rate([&] { return v3->HasDecidedToMove(false); }), 0.9f, 0.01f);
  EXPECT_EQ(Rate([&] { return v3->HasDecidedToMove(true); }), 1.0f);
}

TEST_F(BotScene, BalancedBotTracksThePlayerWithinItsNoise) {
  // Far behind the player a V2 bot always wants to move; far ahead it never does.
  struct Case {
    float playerKnife, botKnife, rate;
  };
  for (const Case& c : {Case{60.0f, 1.5f, 1.0f}, Case{1.5f, 50.0f, 0.0f}}) {
    SCOPED_TRACE(c.playerKnife);
    BuildRace(static_cast<int>(ABCohort::BalanceBot), Options(c.playerKnife, 70.0f), Options(c.botKnife, 70.0f));
    Step();
    // A start percent of 0 leaves no progress below it, so the early random holding does not apply
    // and the distance to the player decides.
    bots.balanced->SetDraws(0.0f, 0.9f, false);
    EXPECT_EQ(Rate([&] { return bots.balanced->HasDecidedToMove(false); }, 500), c.rate);
    DestroyRace();
  }
}

// The bot's knife in hand (the second of the lane) stands at this height: in front of the hazard.
constexpr float HazardHeight = 2.5f;

TEST_F(BotScene, AimedAtAnObstacleHoldsOnlyInFeverAndAtADangerousAreaNever) {
  struct Case {
    const char* hazard;
    bool fever;
    bool holds;
  };
  const Case cases[] = {
      {"obstacle", false, false}, {"obstacle", true, true}, {"area", false, false}, {"area", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hazard) + (c.fever ? " in fever" : ""));
    LaneOptions botOptions;
    if (std::string(c.hazard) == "obstacle") {
      spire::ObstacleDescription slider;  // resting in the knife's path
      slider.height = HazardHeight;
      slider.start = slider.end = {0.0f, 0.0f, -1.9f};
      slider.animationDuration = slider.pauseDuration = 5.0f;
      botOptions.obstacles = {slider};
    } else {
      spire::DangerousAreaDescription area;
      area.height = HazardHeight;
      area.steps = 2;
      area.idleTime = 100.0f;
      area.moveSize = 1.2f;  // far enough that the knife meets the area, not the part
      area.moveDuration = 0.1f;
      botOptions.hazards = {area};
    }
    // The gauge lives outside the level root, so DestroyRace does not reach it and each case
    // destroys it at the end.
    auto* gauge = engine::GameObject::Create("BotGauge")->AddComponent<testing_support::TestFeverGauge>();
    gauge->playersGauge = false;
    // ManyBombsFever alone would keep V3; adding BalanceBot keeps V2, the control sampled below.
    BuildRace(static_cast<int>(ABCohort::BalanceBot | ABCohort::ManyBombsFever | ABCohort::AimingMechanic), {},
              botOptions);
    Step(2);
    // A kinematic body is not moved by gravity, so the ball stays at 8.0, well above the knife at
    // 2.5.
    bot.ball->Body()->SetIsKinematic(true);
    bot.ball->transform().SetPosition({9.0f, 8.0f, -1.2f});
    if (spire::DangerousAreas* areas = bot.zone->GetDangerousAreas()) {
      // The first safe part moves out of the knife's way, leaving the area's blade in front of it.
      auto* group = areas->GetComponentInChildren<spire::DangerousAreaSafeParts>();
      ASSERT_TRUE(
          group->transform().children()[0]->gameObject().GetComponent<spire::DangerousAreaSafePart>()->MoveRight());
    }
    StartRace();
    // Covers the longest start delay of 0.3 seconds and the area's move duration of 0.1.
    StepSeconds(0.4f);
    gauge->SetFever(c.fever);
    bots.balanced->SetDraws(1.0f, 1.0f, false);  // below the start percent: holds on ~90 % of free calls
    // At a true rate of 0.9 the spread over 400 calls is 0.015, so the 0.8 bound leaves ample
    // room, while a blocked bot may not hold even once.
    float rate = Rate([&] { return bots.balanced->CheckInput(); }, 400);
    if (c.holds)
      EXPECT_GT(rate, 0.8f);
    else
      EXPECT_EQ(rate, 0.0f);
    DestroyRace();
    engine::GameObject::Destroy(&gauge->gameObject());
    Step();
  }
}

}  // namespace
