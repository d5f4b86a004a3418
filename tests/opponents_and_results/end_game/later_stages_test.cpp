// The later bonus stages and the ring: the ring's span and gaps, the disc's payouts, turning patterns and
// knife counter, and both stages played through the scene the game builds, level after level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/end_game/end_game_chest.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_knives_count_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_pattern_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_v3.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include "opponents_and_results/end_game/loot_box_controller.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/finish/finish.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/headless_scene.h"
#include "support/race_scene_run.h"

namespace {

using spire::EndGameRotatorSegmentTypeV3;
using spire::EndGameRotatorSegmentV3;

// Needs a scene just to hold the ring's component; RingAngles is asked for angles directly and no
// ball is placed.
class EndGameRing : public testing_support::HeadlessScene {};

TEST_F(EndGameRing, SevenBallsThirtyDegreesApartSpanAtLeastHalfTheRingAndGapsOnlyWhereTheyFit) {
  auto* balls = engine::GameObject::Create("Balls")->AddComponent<spire::EndGameBalls>();
  spire::EndGameBalls::Parts parts;
  parts.nearBallsDeltaAngle = 30.0f;
  balls->Configure(parts);
  int ringsWithGaps = 0;
  // The gaps are drawn at random, so the limits are checked on 300 rings instead of on one
  // expected result.
  for (int ring = 0; ring < 300; ++ring) {
    const std::vector<float> angles = balls->RingAngles(7);
    ASSERT_EQ(angles.size(), 7u);
    float gaps = 0.0f;
    // A gap is what remains between neighbours after the regular 30 degrees. Angles 0, 30 and 110
    // would give gaps of 0, 0 and 50; a gap has to be either zero or between 40 and 60.
    for (size_t i = 0; i < angles.size(); ++i) {
      // The first ball's own gap is its angle.
      const float gap = i == 0 ? angles[0] : angles[i] - angles[i - 1] - 30.0f;
      EXPECT_TRUE(std::abs(gap) < 1e-3f || (gap >= 40.0f && gap <= 60.0f)) << "gap " << gap << " before ball " << i;
      gaps += gap;
    }
    // Seven balls have six spacings between them, and 6 * 30 = 180.
    EXPECT_GE(angles.back() - angles.front(), 180.0f - 1e-3f) << "seven balls span 180 degrees without gaps";
    // Seven spacings take 210 of the 330 degrees allowed, leaving at most 120 for gaps: three of
    // 40 or two of 60. The 30 degrees held back keep the last ball from running into the first.
    EXPECT_LE(gaps + 30.0f * 7.0f, 360.0f - 30.0f + 1e-3f) << "gaps only while the ring stays within 360 - d";
    // The comparison adds 1 for a ring with some gap and 0 for one without.
    ringsWithGaps += gaps > 0.0f;
  }
  // Two in three would be about 200 rings of 300. The limits lie far from that, so ordinary chance
  // does not make the test fail.
  EXPECT_GT(ringsWithGaps, 100) << "a ring has a gap two times in three draws";
  EXPECT_LT(ringsWithGaps, 300) << "and none at all sometimes";
}

// What data means depends on the type: a factor for Multiplier, an amount of coins for Coins, and
// nothing for Obstacle, which pays 0 whatever it holds.
struct PayoutCase {
  EndGameRotatorSegmentTypeV3 type;
  float data, coinsCount;
  int pays;
};

TEST(EndGameDisc, SegmentsPayTheirCoinsOrMultiplyTheLevelsCoinsRoundedHalfToEven) {
  // A multiplier pays the rounded product minus what is already there: 75 * 1.5 = 112.5 rounds to
  // 112, so 37. Rounding halves up would give 38. The coin rows show both directions: 12.5 goes
  // down to 12 and 13.5 up to 14, the even neighbour each time.
  for (const PayoutCase& c : {PayoutCase{EndGameRotatorSegmentTypeV3::Multiplier, 1.5f, 75.0f, 37},  // 112 - 75
                              PayoutCase{EndGameRotatorSegmentTypeV3::Multiplier, 2.0f, 100.0f, 100},
                              PayoutCase{EndGameRotatorSegmentTypeV3::Multiplier, 2.0f, 200.0f, 200},  // hit again
                              PayoutCase{EndGameRotatorSegmentTypeV3::Multiplier, 1.2f, 0.0f, 0},
                              PayoutCase{EndGameRotatorSegmentTypeV3::Coins, 12.5f, 300.0f, 12},
                              PayoutCase{EndGameRotatorSegmentTypeV3::Coins, 13.5f, 0.0f, 14},
                              PayoutCase{EndGameRotatorSegmentTypeV3::Obstacle, 5.0f, 100.0f, 0}}) {
    EXPECT_EQ(EndGameRotatorSegmentV3::PayoutFor(c.type, c.data, c.coinsCount), c.pays)
        << "type " << static_cast<int>(c.type) << " data " << c.data << " coins " << c.coinsCount;
  }
}

TEST(EndGameDisc, APatternWrapsOrPingPongsOverItsCurveAndTurnsBackwardsOnTheWayBack) {
  const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);  // 1 at 0, 3 at 2
  // The second argument scales the curve's value, 1 * 2 = 2 at the start. After 0.75 s the pointer
  // is at 1.5, where the curve gives 2.5 and the result is 5. Another 0.5 s moves it by 1 to 2.5,
  // which wraps to 0.5.
  spire::EndGameRotatorPatternV3 wrapping(line, 2.0f, 1.0f, false);  // one pass over [0, 2] a second
  EXPECT_FLOAT_EQ(wrapping.EvaluateNext(0.75f), 2.0f) << "the value before the pointer moves";
  EXPECT_FLOAT_EQ(wrapping.Pointer(), 1.5f);
  EXPECT_FLOAT_EQ(wrapping.EvaluateNext(0.5f), 2.0f * 2.5f);
  EXPECT_FLOAT_EQ(wrapping.Pointer(), 0.5f) << "past the end it goes on from the start by the overshoot";
  EXPECT_TRUE(wrapping.MovesToRight());

  spire::EndGameRotatorPatternV3 pingPong(line, 1.0f, 1.0f, true);
  // This call just moves the pointer to 1.5. The next one reads 2.5 there and moves on by 1 to
  // 2.5, which is 0.5 past the end and is folded back to 1.5.
  pingPong.EvaluateNext(0.75f);
  EXPECT_FLOAT_EQ(pingPong.EvaluateNext(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(pingPong.Pointer(), 1.5f) << "reflected at the end";
  EXPECT_FALSE(pingPong.MovesToRight());
  // A time step of zero reads the value without moving the pointer: again 2.5 at 1.5, now negative
  // because the pointer is on its way back.
  EXPECT_FLOAT_EQ(pingPong.EvaluateNext(0.0f), -2.5f) << "turning the other way on the way back";
}

class EndGameKnifeCounter : public testing_support::HeadlessScene {};

TEST_F(EndGameKnifeCounter, TurnsRedAtThreeAndRaisesNoKnivesOnEveryCountOfZero) {
  engine::GameObject* obj = engine::GameObject::Create("KnivesCount");
  auto* text = obj->AddComponent<engine::TextMesh>();
  auto* counter = obj->AddComponent<spire::EndGameKnivesCountV3>();
  int raised = 0;
  engine::Subscription watching = counter->NoKnivesEvent.Subscribe([&] { ++raised; });
  // Starting at four puts the count just above the red limit, so a single throw is enough to show
  // the change of colour.
  counter->Configure(text, 4);
  EXPECT_EQ(text->text(), "4");
  EXPECT_EQ(text->Tint, engine::Color::white());
  counter->OnKnifeThrow();
  EXPECT_EQ(counter->Count(), 3);
  EXPECT_EQ(text->Tint, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // Three of the five throws bring the count from three to zero and raise the event once; the
  // other two find it at zero already.
  for (int i = 0; i < 5; ++i) counter->OnKnifeThrow();
  EXPECT_EQ(counter->Count(), 0);
  EXPECT_EQ(raised, 1) << "the throws below zero change nothing";
  // Setting zero when the count is zero raises the event again, so listeners must cope with
  // hearing it more than once.
  counter->SetCount(0);
  EXPECT_EQ(raised, 2);
}

// Plays whole levels with the autoplayer. Each round calls PlayLevel, checks the stage that was
// built and then calls NextLevel; the checks come in between because the next load replaces the
// stage.
class LaterStages : public testing_support::RaceSceneRun {
 protected:
  // The level and the last pattern index are kept in prefs. Clearing them lets each test begin
  // with level 0 and the first pattern.
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    RaceSceneRun::TearDown();
  }
  spire::Finish* YourFinish() const {
    return spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetFinish();
  }
  // Plays the running level to its decision and keeps the level's coins as they stood then.
  void PlayLevel() {
    // The coins are copied inside the event because the level's count can change once the level is
    // over. Reading it after PlayUntilDecided returns might give a different number.
    engine::Subscription keeping = spire::LevelCompleteDetector::Instance()->LevelCompletedEvent.Subscribe(
        [this] { levelCoins = spire::GaugePanel::CoinsCount; });
    walletBefore = spire::ScoreGroupUIController::Balance();
    // A failure here leaves just this helper, and the calling test goes on to its own checks.
    ASSERT_TRUE(PlayUntilDecided(120.0f));
    ASSERT_TRUE(won) << "the autoplayer wins the first levels";
  }
  void NextLevel() {
    ui->OnNextLevelBtnClick();
    Step();
  }

  // The value -1 can't pass the checks on coins, so a level that ends without the completion event
  // is noticed.
  float levelCoins = -1.0f;
  float walletBefore = 0.0f;
};

TEST_F(LaterStages, TheDiscTakesItsKnifeStockAndPaysItsSegmentsOnEveryLevelWithTheNextPattern) {
  StartRace(static_cast<int>(spire::ABCohort::NewEndGame), 0, true);
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    PlayLevel();
    spire::EndGameZoneV3* disc = YourFinish()->GetEndGameZoneV3();
    ASSERT_NE(disc, nullptr) << "the first place built the disc";
    EXPECT_EQ(YourFinish()->GetEndGameZone(), nullptr);
    EXPECT_EQ(disc->KnivesCount()->Count(), 0) << "the last knife of the stock won the level";
    // Prefs start empty, so the first stage stores index 0 and the second 1. The fallback -1
    // matches neither round.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(spire::EndgameRotatorV3::LastPatternIndexKey, -1), level)
        << "each stage turns by the next pattern";
    EXPECT_GE(levelCoins, 50.0f) << "the finish's 50 and the segments' payouts";
    // Coins reach the wallet some time after they are won, so the balance is compared after a
    // pause.
    StepSeconds(3.0f);  // the last coins land
    EXPECT_GT(spire::ScoreGroupUIController::Balance(), walletBefore);
    NextLevel();
  }
}

TEST_F(LaterStages, TheMultiplierTowerTopsTheLevelsCoinsUpToFiftyTimesTheHighestBlockHit) {
  StartRace(static_cast<int>(spire::ABCohort::ManyBombsEndGame), 0, true);
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    PlayLevel();
    spire::EndGameZoneV2* tower = YourFinish()->GetEndGameZoneV2();
    ASSERT_NE(tower, nullptr) << "the first place built the multiplier tower";
    ASSERT_NE(tower->Blocks(), nullptr);
    ASSERT_EQ(tower->Blocks()->Blocks().size(), 10u) << "below stored level 10";
    ASSERT_NE(tower->Chest(), nullptr) << "the chest stands on the last block";
    EXPECT_TRUE(tower->Obstacle()->activeSelf());
    float highest = 0.0f;
    // The list holds references that can be empty, hence the check before IsHit.
    for (const engine::Ref<spire::EndGameBlockV2>& block : tower->Blocks()->Blocks())
      if (block && block->IsHit()) highest = std::max(highest, block->Multiplier());
    ASSERT_GT(highest, 0.0f) << "the autoplayer hits blocks";
    // An opened chest's coins are all in before the level is won.
    const float chest = tower->Chest()->HasOpened() ? tower->Chest()->CoinsCount() : 0.0f;
    // Payouts replace one another instead of adding up: hits at x1.2 and then x1.6 pay 10 and 20
    // on top of 50, giving 80 = 50 * 1.6. This relies on the highest block being hit last, since a
    // lower one afterwards would take the excess back.
    EXPECT_NEAR(levelCoins, 50.0f * highest + chest, 0.5f);
    StepSeconds(3.0f);
    EXPECT_GT(spire::ScoreGroupUIController::Balance(), walletBefore);
    NextLevel();
  }
}

TEST_F(LaterStages, UnderZoningAKnifeLandingInTheLaneLootBoxOpensItsTwentyCoinsIntoTheLevelsCoins) {
  StartRace(static_cast<int>(spire::ABCohort::Zoning), 0, true);
  std::vector<spire::LootBoxController*> boxes = engine::FindObjectsOfType<spire::LootBoxController>();
  ASSERT_EQ(boxes.size(), 1u) << "one box on the player's lane";
  // The box is held through a Ref because it can vanish while the race runs. The loop tests the
  // reference before using it, where a raw pointer could be left dangling.
  engine::Ref<spire::LootBoxController> box(boxes.front());
  const float before = spire::GaugePanel::CoinsCount;
  for (int frame = 0; frame < 60 * 60 && box && !box->HasOpened(); ++frame) Step();
  ASSERT_TRUE(box && box->HasOpened()) << "the climb passes the box";
  // The finish pays coins of its own, so the player must not have reached it yet if the difference
  // of 20 is to come from the box alone.
  EXPECT_FALSE(YourFinish()->Entered()) << "halfway up";
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount - before, 20.0f) << "its coins count for the level as they fly";
  // The chest needs this further second after its coins are out; the search then expects no chest
  // in the scene at all.
  StepSeconds(1.0f);
  EXPECT_TRUE(engine::FindObjectsOfType<spire::EndGameChest>().empty()) << "the box's chest shrank away";
  ASSERT_TRUE(PlayUntilDecided(120.0f));
  NextLevel();
  EXPECT_EQ(engine::FindObjectsOfType<spire::LootBoxController>().size(), 1u) << "the next level has its own";
}

TEST_F(LaterStages, WithoutZoningTheLootBoxStaysOff) {
  // No cohort bit is set, so this is the counterpart of the test above with the same race.
  StartRace(0, 0, true);
  EXPECT_TRUE(engine::FindObjectsOfType<spire::LootBoxController>().empty());
}

}  // namespace
