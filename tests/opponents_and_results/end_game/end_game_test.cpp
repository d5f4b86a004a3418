// The first bonus stage as the game builds it on the bonus level: the variant the cohorts choose, the
// tower's looks and their cycling, crashing by magic, the chest's coins and a knife meeting a ball first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ab_testing.h"
#include "opponents_and_results/end_game/end_game_ball.h"
#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_blocks_settings.h"
#include "opponents_and_results/end_game/end_game_chest.h"
#include "opponents_and_results/end_game/end_game_chest_rv_panel.h"
#include "opponents_and_results/end_game/end_game_collectible.h"
#include "opponents_and_results/end_game/end_game_text_flier.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_variant.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/ui.h"
#include "platform/scene/time.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/camera/camera_follower.h"
#include "race/finish/finish.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace {

using spire::ABCohort;
using spire::EndGameVariant;

// Cohorts are a bit mask held as int, the form ABTesting::Init takes, so one case can switch on
// several at once.
struct VariantCase {
  int cohorts;
  EndGameVariant variant;
};

class EndGameVariantChoice : public testing_support::HeadlessScene {};

TEST_F(EndGameVariantChoice, NewEndGameWinsOverManyBombsWhichWinsOverTheFirstGeneration) {
  engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
  const int both = static_cast<int>(ABCohort::NewEndGame) | static_cast<int>(ABCohort::ManyBombsEndGame);
  // The four rows cover neither bit, each bit alone and both together. The last row settles the
  // precedence: with both bits set the rotator must come out, not the multiplier tower.
  for (VariantCase c : {VariantCase{0, EndGameVariant::BlockTower},
                        VariantCase{static_cast<int>(ABCohort::ManyBombsEndGame), EndGameVariant::MultiplierTower},
                        VariantCase{static_cast<int>(ABCohort::NewEndGame), EndGameVariant::Rotator},
                        VariantCase{both, EndGameVariant::Rotator}}) {
    spire::ABTesting::Init(c.cohorts);
    EXPECT_EQ(spire::SelectEndGameVariant(), c.variant) << "cohorts " << c.cohorts;
  }
  // Goes back to no cohorts, so that the last case's choice does not carry over into a later test.
  spire::ABTesting::Init(0);
}

// There is no fixture to clean up here, so the test clears the prefs itself at both ends: a stored
// combination left from elsewhere would shift the expected sequence.
TEST(EndGameBlocksSettings, TheCombinationAdvancesOncePerRunAndWrapsAngleStepsOuter) {
  engine::PlayerPrefs::DeleteAll();
  const std::vector<float> angles{0.0f, 10.0f};
  const std::vector<spire::EndGameBlocksColorsGroup> groups{{{engine::Color::Hex(0xff0000)}},
                                                            {{engine::Color::Hex(0x00ff00)}},
                                                            {{engine::Color::Hex(0x0000ff)}}};
  // The combination is stored per look, with the look's index appended to the prefix. Index 3 here
  // matches the argument of the getters below.
  const std::string key = std::string(spire::EndGameBlocksSettings::KeyPrefix) + "3";
  // Each object stands for one run of the program: (angle, group) = (0, 0), (0, 1), (0, 2), (10, 0) ... then back.
  const std::vector<std::pair<float, unsigned>> expected{{0.0f, 0xff0000}, {0.0f, 0x00ff00}, {0.0f, 0x0000ff},
                                                        {10.0f, 0xff0000}, {10.0f, 0x00ff00}, {10.0f, 0x0000ff},
                                                        {0.0f, 0xff0000}};
  // Two angles and three groups make six combinations; number n uses angle n / 3 and group n % 3.
  // Number 4 is therefore angle 10 with the second group, and the seventh run is back at number 0.
  for (size_t run = 0; run < expected.size(); ++run) {
    spire::EndGameBlocksSettings settings({}, angles, groups, 0.0f);
    // The second pass asks the same object again and must get the same pair: the step forward
    // belongs to the object's first use, not to each call.
    for (int tower = 0; tower < 2; ++tower) {
      EXPECT_FLOAT_EQ(settings.GetNextDeltaAngle(3), expected[run].first) << "run " << run << " tower " << tower;
      EXPECT_EQ(settings.GetNextColorsGroup(3).front(), engine::Color::Hex(expected[run].second)) << "run " << run;
    }
    // The fallback -5 can't equal a value of run % 6, so a key that was never written fails the
    // check. Run 6 stores 0 again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -5), static_cast<int>(run % 6)) << "stored once per run";
  }
  // Without angles there is no combination to choose, so Init reports failure and the colour
  // getter answers with an empty group.
  spire::EndGameBlocksSettings empty({}, {}, groups, 0.0f);
  EXPECT_FALSE(empty.Init(0)) << spire::EndGameBlocksSettings::InitError;
  EXPECT_TRUE(empty.GetNextColorsGroup(0).empty());
  engine::PlayerPrefs::DeleteAll();
}

// Plays a real race into the first bonus stage. StartBonusLevel must come first because it sets
// finish, which PlayUntilTowerStands polls to fill in stage; the tests then work on stage.
class EndGameStage : public testing_support::RaceSceneRun {
 protected:
  // The race on the bonus level, whose finish leads into the stage, with the player's lane autoplayed.
  void StartBonusLevel(int cohorts = 0) {
    // The race starts as an ordinary level. The bonus flag is set afterwards and the replay click
    // loads a level again, this time with the flag in place; the single step lets that load take
    // effect before the environment is read.
    StartRace(cohorts, 0, true);
    engine::PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
    ui->OnReplayBtnClick();
    Step();
    spire::LevelEnvironment* environment = spire::LevelManager::Instance()->CurrentLevelEnvironment();
    // A fatal assertion needs a void function and leaves just this helper, not the calling test.
    // That is why the result is handed over through the finish field instead of a return value.
    ASSERT_NE(environment, nullptr);
    finish = environment->YourZone()->GetFinish();
    ASSERT_TRUE(finish && finish->HasEndGame()) << "the bonus level leads into a stage";
  }
  // Plays until the stage's tower stands; false when it never does.
  bool PlayUntilTowerStands(float seconds = 90.0f) {
    // Time is counted in frames of 1/60 s, so 90 seconds allow about 5400 steps. The stage is
    // fetched anew after each step because it stays null until the finish has built it, and its
    // tower is ready some time after that.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      Step();
      stage = finish->GetEndGameZone();
      if (stage && stage->Blocks() && stage->Blocks()->IsGenerated()) return true;
    }
    return false;
  }

  static constexpr const char* Open = "HUDCanvas/ChestLostOffer/Popup/Card/OpenButton";
  static constexpr const char* Close = "HUDCanvas/ChestLostOffer/Popup/Card/CloseButton";

  // Both pointers belong to the level now loaded. After a replay finish has to be fetched again,
  // and stage is refreshed by the next PlayUntilTowerStands.
  spire::Finish* finish = nullptr;
  spire::EndGameZone* stage = nullptr;
};

TEST_F(EndGameStage, TheTowerHasFiftyBlocksCoinsInEveryFifthAndSeeThroughBlocksWithOneRoofAtNoAngleStep) {
  StartBonusLevel();
  // Every look's next pair has angle step 0 (see assets/end_game/chestTower.json).
  engine::PlayerPrefs::SetInt(std::string(spire::EndGameBlocksSettings::KeyPrefix) + "1", 1);
  ASSERT_TRUE(PlayUntilTowerStands());
  std::vector<spire::EndGameBlock*> blocks = stage->Blocks()->Blocks();
  ASSERT_EQ(blocks.size(), 50u);
  EXPECT_EQ(stage->Blocks()->GeneratedBlocksCount(), 50);
  std::vector<int> decorated;
  int roofs = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    for (engine::Transform* child : blocks[i]->transform().children())
      if (child->gameObject().name() == "InBlockCoin") decorated.push_back(static_cast<int>(i));
    EXPECT_TRUE(blocks[i]->IsTransparent()) << "block " << i;
    EXPECT_LT(blocks[i]->BlockColor().a, 1.0f);
    if (blocks[i]->HasRoof()) ++roofs;
  }
  // Multiples of five carry a coin, except the lowest block at index 0; 45 is the last one because
  // indices end at 49.
  EXPECT_EQ(decorated, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
  // With no turn between neighbours each block lies squarely under the next, and the single roof
  // is on the topmost one.
  EXPECT_EQ(roofs, 1);
  EXPECT_TRUE(blocks.back()->HasRoof());
  spire::CameraFollower* camera = spire::CameraFollower::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->ShouldFollow()) << "the camera has gone to the stage's point";
}

TEST_F(EndGameStage, MagicCrashesTheTowerInFiftyStepsThenTheChestPaysEightCoinsOfTwelveAndAHalf) {
  StartBonusLevel();
  ASSERT_TRUE(PlayUntilTowerStands());
  spire::EndGameBlocks* tower = stage->Blocks();
  // The expected duration is worked out from the count at this moment, not from a fixed fifty, so
  // it stays right if blocks have already gone.
  const int left = tower->BlocksCount();
  ASSERT_GT(left, 1);
  spire::EndGameChest* chest = tower->Chest();
  ASSERT_NE(chest, nullptr);
  // Guards the arithmetic below: eight coins of 12.5 add up to exactly 100.
  ASSERT_FLOAT_EQ(chest->CoinsCount(), 100.0f);

  // Steps of 1/600 s keep the timing error small. The check allows two such steps per block, about
  // 0.17 s for fifty blocks, since each interval may end a little late on a frame boundary.
  const float start = engine::Time::time;
  stage->CrashAllBlocksByMagic();
  while (tower->BlocksCount() > 0 && engine::Time::time - start < 10.0f) Step(1, 1.0f / 600.0f);
  // The first block goes at once, each next one MagicCrashInterval later.
  EXPECT_NEAR(engine::Time::time - start, (left - 1) * spire::EndGameZone::MagicCrashInterval, left * 2.0f / 600.0f);
  EXPECT_TRUE(chest->HasOpened());

  // Each chest coin adds its value to the level's coins as it takes off.
  std::vector<std::pair<float, float>> payments;  // time, amount
  float before = spire::GaugePanel::CoinsCount;
  // A payment shows up as a change of the level's coins between two short steps. The loop ends at
  // the eighth payment or 8 s after the crash began, so a chest that pays too little fails the
  // size check instead of hanging the test.
  while (engine::Time::time - start < 8.0f && payments.size() < 8) {
    Step(1, 1.0f / 600.0f);
    if (spire::GaugePanel::CoinsCount != before) payments.emplace_back(engine::Time::time, spire::GaugePanel::CoinsCount - before);
    before = spire::GaugePanel::CoinsCount;
  }
  ASSERT_EQ(payments.size(), 8u);
  for (auto& [time, amount] : payments) EXPECT_FLOAT_EQ(amount, 12.5f);
  // Eight payments have seven intervals between them. The tolerance of 0.004 s is a little more
  // than two steps of 1/600 s.
  EXPECT_NEAR(payments.back().first - payments.front().first, 7 * spire::EndGameChest::CoinInterval, 0.004f);

  ASSERT_TRUE(PlayUntilDecided(10.0f));
  EXPECT_TRUE(won);
}

TEST_F(EndGameStage, AKnifeWhoseSphereMeetsABallFirstDamagesItAndNeverReachesTheBlock) {
  StartBonusLevel();
  ASSERT_TRUE(PlayUntilTowerStands());
  spire::EndGameBalls* ring = stage->Balls();
  spire::EndGameKnife* knife = stage->Knives()->Current();
  ASSERT_TRUE(ring && knife);
  spire::EndGameBall* ball = nullptr;
  // Entries of the ring may refer to balls that are gone, so the loop skips empty references and
  // keeps the last live one.
  for (const auto& ref : ring->Balls())
    if (ref.Get()) ball = ref.Get();
  ASSERT_NE(ball, nullptr);
  // Right between the knife and the tower.
  ball->SetSettings(ring, ring->CenterPoint(), 270.0f);
  // Taken before the throw, because the autoplayer may already have knocked blocks out of the
  // tower.
  const int blocks = stage->Blocks()->BlocksCount();
  // Makes sure the knife would reach a block if no ball were there. Without this, a missing block
  // hit below would prove nothing about the ball.
  ASSERT_TRUE(knife->RayMeetsBlock());
  // Throw settles what will be hit at once, so both flags can be read before a frame has passed.
  // The damage itself is checked ten frames later, after the knife has had time to arrive.
  knife->Throw();
  EXPECT_TRUE(knife->IsBallHit());
  EXPECT_FALSE(knife->IsBlockHit());
  Step(10);
  EXPECT_TRUE(ball->IsDamaged());
  EXPECT_EQ(stage->Blocks()->BlocksCount(), blocks);
}

// The two fields are kept apart because the level is won in both cases; the answer to the offer
// changes just the chest and the remaining blocks.
struct OfferCase {
  bool watchVideo;
  bool chestOpens;
};

// Out of knives with two blocks left: the message counts them, then the offer decides, twice in a row.
TEST_F(EndGameStage, OutOfKnivesWithTwoBlocksLeftTheOfferOpensTheChestForAWatchedVideoElseWinsWithoutIt) {
  StartBonusLevel();
  // The autoplayer is looked up once and used in both rounds, across the replay. Each round
  // switches it on to reach the stage and off to take over.
  auto autoplayers = engine::FindObjectsOfType<spire::RaceAutoplayer>();
  ASSERT_EQ(autoplayers.size(), 1u);
  for (OfferCase c : {OfferCase{true, true}, OfferCase{false, false}}) {
    SCOPED_TRACE(testing::Message() << "video watched " << c.watchVideo);
    autoplayers.front()->SetEnabled(true);
    ASSERT_TRUE(PlayUntilTowerStands());
    // From here the test plays: no more throws, two blocks left and the stock spent.
    autoplayers.front()->SetEnabled(false);
    // The autoplayer may have been holding the pointer down when it was switched off, so a release
    // is fed in; otherwise the press would last and could go on throwing knives.
    engine::Input::FeedPointerButton(0, false, {270.0f, 480.0f});
    std::vector<spire::EndGameBlock*> blocks = stage->Blocks()->Blocks();
    // Starting at 2 leaves the two lowest blocks. The loop walks its own copy of the list, so
    // blocks leaving the tower can't disturb it. The half second that follows lets the crashes
    // finish before the count is checked.
    for (size_t i = 2; i < blocks.size(); ++i) blocks[i]->Crash();
    Step(30);
    ASSERT_EQ(stage->Blocks()->BlocksCount(), 2);
    spire::EndGameKnives* knives = stage->Knives();
    while (knives->CreatedCount() < knives->FullCount()) knives->CreateNew();
    // The loop above has brought the created count up to the full stock; this further request
    // finds nothing left, and that is what brings up the message and starts the wait for the
    // offer.
    knives->CreateNew();
    EXPECT_EQ(knives->LoseInfoShown(), "2 blocks left");
    spire::EndGameChestRVPanel* offer = spire::EndGameChestRVPanel::Instance();
    ASSERT_NE(offer, nullptr);
    // Stops on the very frame the offer appears, at most 4 s on. The check that the close button
    // is still absent depends on not stepping any further.
    for (int frame = 0; frame < 60 * 4 && !offer->IsShown(); ++frame) Step();
    ASSERT_TRUE(offer->IsShown()) << "a second after the stock's end";
    ASSERT_NE(engine::UI::Find(Open), nullptr) << "a video is ready";
    EXPECT_EQ(engine::UI::Find(Close), nullptr) << "the close button comes later";
    ASSERT_TRUE(engine::UI::Click(Open));
    Step();
    ASSERT_NE(engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath), nullptr);
    // Calls the handler directly to imitate a second press while the video is already up. One
    // overlay in the scene shows that the repeated call was ignored.
    offer->OnOpenChestButtonClicked();
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<engine::RewardedVideoOverlay>().size(), 1u) << "the first click only";
    // Closing the overlay early counts as not watched. In the other case the video is left alone
    // and plays to its end inside PlayUntilDecided, whose 20 s must cover it.
    if (!c.watchVideo) {
      ASSERT_TRUE(engine::UI::Click(engine::RewardedVideoOverlay::CloseButtonPath));
    }
    ASSERT_TRUE(PlayUntilDecided(20.0f));
    EXPECT_TRUE(won);
    EXPECT_FALSE(offer->IsShown());
    EXPECT_EQ(stage->Blocks()->Chest()->HasOpened(), c.chestOpens);
    // A watched video clears the remaining two blocks along with opening the chest; a refused one
    // leaves them standing.
    EXPECT_EQ(stage->Blocks()->BlocksCount(), c.chestOpens ? 0 : 2);
    // The next case on the bonus level again.
    engine::PlayerPrefs::SetInt(spire::LevelManager::IsNextLevelBonusKey, 1);
    ui->OnReplayBtnClick();
    Step();
    // The replay replaced the level, so the old finish must not be used again.
    // PlayUntilTowerStands reads this field at the start of the next round.
    finish = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetFinish();
  }
}

}  // namespace

namespace {

using spire::EndGameTextFlier;

class EndGameFliers : public testing_support::HeadlessScene {};

TEST_F(EndGameFliers, AmountsWithinAQuarterSecondGrowOneFlierOfTheirKind) {
  EndGameTextFlier* first = EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::Collectibles, nullptr, {}, 3);
  // Six frames at 60 a second are 0.1 s, inside the quarter second, so the next amount joins the
  // same flier: 3 + 3 = 6.
  Step(6);  // 0.1 s
  EXPECT_EQ(EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::Collectibles, nullptr, {}, 3), first);
  EXPECT_EQ(first->Amount(), 6);
  EndGameTextFlier* blocks = EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::BlockCoins, nullptr, {}, 2);
  EXPECT_NE(blocks, first) << "block coins rise apart from collectibles";
  // By now 0.3 s have passed since the flier appeared but just 0.2 s since it last grew. That a
  // new one is made shows that the quarter second runs from creation and is not extended by each
  // added amount.
  Step(12);  // 0.3 s after the first
  EndGameTextFlier* later = EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::Collectibles, nullptr, {}, 3);
  EXPECT_NE(later, first);
  EXPECT_EQ(later->Amount(), 3);
}

TEST_F(EndGameStage, UnderTheCohortACollectorThrowTakesAWholeGroupToTheWalletButNotToTheLevelCoins) {
  StartBonusLevel(static_cast<int>(ABCohort::EndGameCollectibles));
  ASSERT_TRUE(PlayUntilTowerStands());
  spire::EndGameBalls* ring = stage->Balls();
  ASSERT_GE(ring->CreatedCollectibleGroupsCount(), 1) << "the last ball gets a group when none exists";
  // The player lets go; the ring stops and a group is set beside a ball right in the knives' path.
  for (spire::RaceAutoplayer* autoplayer : engine::FindObjectsOfType<spire::RaceAutoplayer>()) autoplayer->SetEnabled(false);
  // Ends a press the autoplayer may have left behind, so that no knife is thrown while the group
  // is being set up.
  engine::Input::FeedPointerButton(0, false, {0.0f, 0.0f});
  ring->StopBalls();
  StepSeconds(1.0f);
  spire::EndGameBall* ball = nullptr;
  for (const auto& ref : ring->Balls())
    if (ref.Get()) ball = ref.Get();
  ASSERT_NE(ball, nullptr);
  // The knives' path crosses the ring at 270 degrees. Moving the ball one spacing beyond it keeps
  // the ball out of the way and leaves the place beside it for the group.
  ball->SetSettings(ring, ring->CenterPoint(), 270.0f + ring->NearBallsDeltaAngle());
  for (int indent = 0; indent < spire::EndGameCollectible::CountInGroup; ++indent) ring->CreateCollectibleFor(ball, true, indent);
  // Collectibles become available after ShowDelay; the extra half second makes sure all three are
  // ready before one is collected.
  const float created = engine::Time::time;
  while (engine::Time::time - created < spire::EndGameCollectible::ShowDelay + 0.5f) Step();
  spire::ScoreGroupUIController* wallet = spire::ScoreGroupUIController::Instance();
  ASSERT_NE(wallet, nullptr);
  // Other coins may still be on their way to the wallet, so the group is measured as a difference
  // from this count.
  const int flying = wallet->WaitForCoinsCount();
  const float levelCoins = spire::GaugePanel::CoinsCount;
  stage->CollectCollectible();
  EXPECT_EQ(wallet->WaitForCoinsCount() - flying, 3) << "the group of three goes together";
  // Collectibles go straight to the wallet. Unlike chest coins they must leave the level's coins
  // untouched, or they would be paid twice.
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, levelCoins);
  EndGameTextFlier* flier = EndGameTextFlier::JustNowCreatedOne(EndGameTextFlier::Kind::Collectibles);
  ASSERT_NE(flier, nullptr);
  EXPECT_EQ(flier->Amount(), 3);
}

}  // namespace
