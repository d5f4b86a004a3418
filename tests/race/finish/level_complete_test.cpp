// The finish and the completion detector: who entered first, the outcome once, progress, coins, confetti.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

using spire::LevelCompleteDetector;
using spire::LevelWinType;

// Knives stick at 1.5, 2.5, 3.5: the second throw reaches a finish at 3.5.
constexpr float FinishHeight = 3.5f;

// Races a player's lane against an opponent's, both with the finish at 3.5, and counts the
// detector's two outcome events. Tests call Build first, throw by hand, step the frames a knife
// needs to fly, then compare the counters with the state of the finishes and the detector.
class LevelComplete : public LaneScene {
 protected:
  // Sets the cohorts before any object is created, so the whole scene is built under them. Pass
  // start as false to get a complete scene whose race has not begun, which is how a test reaches
  // the detector before StartGame.
  void Build(int cohorts = 0, bool start = true) {
    SetCohorts(cohorts);
    engine::GameObject* root = engine::GameObject::Create("Level");
    environment = root->AddComponent<spire::LevelEnvironment>();
    LaneOptions options;
    options.finishHeight = FinishHeight;
    yours = BuildLane(options);
    options.isYours = false;
    options.x = 9.0f;
    opponent = BuildLane(options);
    environment->SetZones(yours.zone, opponent.zone);
    // The game's finish volume: where stuck knives sit at the finish height, not where one waits in hand.
    for (Lane* lane : {&yours, &opponent}) {
      auto* volume = lane->finish->GetComponent<engine::BoxCollider>();
      // The box is 1.5 high and centred 0.75 up, so it starts at the finish's own origin and
      // leaves out the knives stuck lower down.
      volume->SetSize({3.0f, 1.5f, 3.3f});
      // Subtracting the finish's local z turns a depth given relative to the pole into one
      // relative to the finish, which is what a collider's centre expects.
      volume->SetCenter({0.0f, 0.75f, PoleZ - 1.05f - lane->finish->transform().localPosition().z});
    }
    detector = engine::GameObject::Create("Detector")->AddComponent<LevelCompleteDetector>();
    detector->LevelCompletedEvent.Subscribe(detector, [this] { ++completed; });
    detector->LevelFailedEvent.Subscribe(detector, [this] { ++failed; });
    Step(2);
    for (Lane* lane : {&yours, &opponent}) {
      // A kinematic body is not pulled down by gravity, so the ball stays 60 units up, away from
      // the knives, while a test runs.
      lane->ball->Body()->SetIsKinematic(true);
      lane->ball->transform().SetPosition(lane->ball->transform().position() + engine::Vector3(0.0f, 60.0f, 0.0f));
    }
    // Init hands the detector both zones through the environment and must come before the race
    // starts. Calling it again clears a decided outcome, which the once-only test uses.
    detector->Init(environment);
    if (start) game->StartGame();
  }
  static void Throw(Lane& lane) { lane.control->ThrowAndCreateNew(false, false); }
  // Throws on the lanes given, at the same frame, and lets the knives fly and the finish be judged.
  void ThrowTogether(std::initializer_list<Lane*> lanes) {
    // All throws are made before the first step, so the knives leave in the same frame. Stepping
    // inside the loop would give the first lane a head start.
    for (Lane* lane : lanes) Throw(*lane);
    Step(8);
  }
  engine::ParticleSystem* AddConfetti(Lane& lane) {
    auto* confetti = engine::GameObject::Create("Confetti", &lane.finish->transform())->AddComponent<engine::ParticleSystem>();
    // Stopped before the finish receives it, so a later isPlaying shows that reaching the finish
    // started it.
    confetti->Stop(true, true);
    spire::Finish::Parts parts;
    parts.confetti = {confetti};
    lane.finish->Configure(parts);
    return confetti;
  }

  spire::LevelEnvironment* environment = nullptr;
  LevelCompleteDetector* detector = nullptr;
  Lane yours, opponent;
  // Both counters live as long as the fixture object, so a test that rebuilds the scene in a loop
  // has to zero them itself.
  int completed = 0;
  int failed = 0;
};

// The first pair of throws sticks at 2.5 in both lanes, and the second pair at 3.5 decides the
// race. With a lead of 30 the opponent throws, 30 frames pass, then the player throws and loses.
// With a lead of 0 the opponent's throw is still called first, but no frame passes in between, so
// the tie goes to the player.
TEST_F(LevelComplete, FinishOrderDecidesTheOutcomeAndEqualTimesWin) {
  struct Case {
    const char* name;
    int opponentLead;  // frames the opponent's knife leaves before the player's (negative: after)
    int completed, failed;
  } cases[] = {
      {"same step: a win", 0, 1, 0},
      {"opponent earlier: a loss", 30, 0, 1},
      {"player earlier: a win", -30, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest runs SetUp and TearDown once per test, not per case, so each case replaces the
    // scene by hand to start with unentered finishes.
    TearDown();
    SetUp();
    completed = failed = 0;
    Build();
    ThrowTogether({&yours, &opponent});
    Lane& first = c.opponentLead >= 0 ? opponent : yours;
    Lane& second = c.opponentLead >= 0 ? yours : opponent;
    Throw(first);
    Step(std::abs(c.opponentLead));
    Throw(second);
    Step(8);
    EXPECT_TRUE(yours.finish->Entered());
    EXPECT_TRUE(opponent.finish->Entered());
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(failed, c.failed);
    EXPECT_TRUE(detector->IsGameOver());
    EXPECT_EQ(detector->IsOpponentEnteredFinishFirst(), c.opponentLead > 0);
  }
}

// Two separate reasons for a finish to ignore a knife: it belongs to the other lane, or the lane's
// ball has been damaged.
TEST_F(LevelComplete, KnifeOfTheOtherSideOrWithADamagedBallDoesNotEnter) {
  Build();
  spire::Knife* stray = opponent.knives->Current();
  // The knife is placed directly, 0.2 above the finish's origin and so within the height of its
  // volume, because a thrown knife would stay in its own lane.
  stray->transform().SetPosition(yours.finish->transform().position() + engine::Vector3(0.0f, 0.2f, 0.0f));
  Step(4);
  EXPECT_FALSE(yours.finish->Entered()) << "an opponent's knife in the player's finish";

  // Two throws normally reach the finish, as in the order test above, so the damage is what keeps
  // it unentered here.
  yours.ball->ReceiveDamage(nullptr);
  ThrowTogether({&yours});
  ThrowTogether({&yours});
  EXPECT_FALSE(yours.finish->Entered()) << "the ball is damaged";
  EXPECT_EQ(completed + failed, 0);
}

TEST_F(LevelComplete, OutcomeIsDecidedOnceAndNeverBeforeTheRace) {
  Build(0, false);
  detector->OnLose();
  EXPECT_FALSE(detector->IsGameOver()) << "no loss before the race started";
  game->StartGame();
  detector->OnLose();
  detector->OnWin(LevelWinType::FirstPlace);
  detector->OnLose();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);

  // Init opens the decision again but leaves the test's counters alone: failed stays 1 while
  // completed goes from 0 to 1. The second win has another type and is still ignored.
  detector->Init(environment);
  EXPECT_FALSE(detector->IsGameOver());
  detector->OnWin(LevelWinType::FirstPlace);
  detector->OnWin(LevelWinType::FirstPlaceWithChest);
  EXPECT_EQ(completed, 1);
}

TEST_F(LevelComplete, ProgressEveryFourthFrameFromGroundToFinish) {
  Build();
  std::vector<float> player, bot;
  detector->LevelPlayerProgressUpdateEvent.Subscribe(detector, [&player](float p) { player.push_back(p); });
  detector->LevelBotProgressUpdateEvent.Subscribe(detector, [&bot](float p) { bot.push_back(p); });
  // The subscriptions are made after Build, so the frames stepped there are not recorded. Eight
  // frames at one report in four give two values for each lane.
  Step(8);
  EXPECT_EQ(player.size(), 2u);
  EXPECT_EQ(bot.size(), 2u);
  // The first knife at 1.5 over a finish at 3.5, from the ground object's height.
  const float ground = yours.ground->transform().position().y;
  // Progress is the highest stuck knife's share of the way from ground to finish. With the ground
  // at 0 this would be 1.5 / 3.5, about 0.43.
  const float firstKnife = (1.5f - ground) / (FinishHeight - ground);
  EXPECT_NEAR(player.back(), firstKnife, 1e-4f);
  ThrowTogether({&yours});
  ThrowTogether({&yours});
  EXPECT_FLOAT_EQ(detector->GetZoneProgress(yours.zone), 1.0f);
  EXPECT_NEAR(detector->GetZoneProgress(opponent.zone), firstKnife, 1e-4f);
}

TEST_F(LevelComplete, LeaderOfAFinishCohortGetsFiftyCoinsAndTheConfetti) {
  struct Case {
    const char* name;
    int cohorts;
    bool opponentFirst;
    float levelCoins;
    bool playerConfetti;
  } cases[] = {
      {"no cohort: no coins", 0, false, 0.0f, true},
      {"NewEndGame, first", static_cast<int>(spire::ABCohort::NewEndGame), false, 50.0f, true},
      {"ContentRestructuring, second", static_cast<int>(spire::ABCohort::ContentRestructuring), true, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // CoinsCount is static and outlives the scene, so it is cleared before each case and once more
    // at the end for the tests that follow.
    spire::GaugePanel::CoinsCount = 0.0f;
    engine::GameObject::Create("Wallet")->AddComponent<spire::ScoreGroupUIController>();
    Build(c.cohorts);
    engine::ParticleSystem* mine = AddConfetti(yours);
    engine::ParticleSystem* theirs = AddConfetti(opponent);
    // Brings both lanes to 2.5. The leader's next throw then gets its full eight frames before the
    // other lane throws, so the order of entry is beyond doubt.
    ThrowTogether({&yours, &opponent});
    if (c.opponentFirst) ThrowTogether({&opponent});
    ThrowTogether({&yours});
    if (!c.opponentFirst) ThrowTogether({&opponent});
    // The coins are checked after a wait because they have to reach the wallet as well. The last
    // case expects a balance of 0 after one of 50, so the balance must also start afresh with each
    // scene.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, c.levelCoins);
    EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance(), c.levelCoins) << "the coins reach the wallet";
    EXPECT_EQ(mine->isPlaying(), c.playerConfetti);
    EXPECT_EQ(theirs->isPlaying(), !c.playerConfetti);
  }
  spire::GaugePanel::CoinsCount = 0.0f;
}

}  // namespace
}  // namespace testing_support
