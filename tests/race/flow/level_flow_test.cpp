/*
 * Plays the level flow from application launch to the next load and checks which level comes up,
 * what is stored and which events are sent. A typical test writes PlayerPrefs and cohorts, calls
 * Launch, taps to start, ends the race, presses next or replay and steps a frame before looking at
 * the result. The marker levels carry names such as L3, so the loaded name reveals the index that
 * was picked. PlayerPrefs outlive a Launch, so a second Launch stands for restarting the
 * application, and values meant for the first load must be written before it.
 */
#include <string>
#include <vector>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui.h"
#include "race/camera/camera_follower.h"
#include "race/flow/game_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_data_provider.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_fixture.h"
#include "support/trace_capture.h"

using engine::PlayerPrefs;
using spire::ABCohort;
using spire::LevelDataProvider;
using spire::LevelManager;
using testing_support::FlowScene;
using testing_support::MarkerContent;

namespace {
int Mask(ABCohort c) { return static_cast<int>(c); }
}  // namespace

// Adds nothing to FlowScene, which supplies the launch helpers and the levels, game, ui, provider
// and detector objects used below.
class LevelFlow : public FlowScene {};

TEST_F(LevelFlow, FreshInstallLoadsTheFirstLevel) {
  struct Case {
    const char* name;
    int cohorts;
    const char* firstLevel;
  } cases[] = {
      {"control", 0, "L0"},
      {"hold tutorial", Mask(ABCohort::HoldTutorial), "Tutorial0"},
      {"combined", Mask(ABCohort::CombinedABs), "Tutorial0"},
      {"longer levels", Mask(ABCohort::LongerLevels), "Long0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has to look like a first start, so everything stored is wiped before the cohorts
    // are set and the level is loaded.
    PlayerPrefs::DeleteAll();
    SetCohorts(c.cohorts);
    Launch();
    EXPECT_EQ(levels->CurrentLevelIndex(), 0);
    EXPECT_EQ(LoadedLevelName(), c.firstLevel);
    // Loading a level must not write the index. The key appears only once a level has been
    // completed or passed.
    EXPECT_FALSE(PlayerPrefs::HasKey(LevelManager::CurrentLevelKey));
  }
}

// Completing level 3 stores 4 straight away, while the index in memory stays 3 until the
// next-level button. A player who quits on the result screen therefore keeps the progress.
TEST_F(LevelFlow, CompletionStoresTheNextIndexAtOnce) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 3);
  Launch();
  ASSERT_EQ(LoadedLevelName(), "L3");
  std::vector<int> levelUps;
  auto sub = levels->LevelUpEvent.Subscribe([&](int next) { levelUps.push_back(next); });
  Tap();
  CompleteLevel();
  EXPECT_EQ(levelUps, std::vector<int>{4});
  EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::CurrentLevelKey), 4);
  EXPECT_EQ(levels->CurrentLevelIndex(), 3);  // not advanced until the next-level button
  EXPECT_FALSE(game->IsGameStarted());
}

// The win leaves 3 in memory and 4 in the store. Replay loads from memory and shows L3 again,
// while a launch reads the store and shows L4.
TEST_F(LevelFlow, ReplayAfterWinReplaysWhileRelaunchMovesOn) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 3);
  Launch();
  Tap();
  CompleteLevel();
  ui->OnReplayBtnClick();
  Step();
  EXPECT_EQ(LoadedLevelName(), "L3");
  EXPECT_EQ(levels->CurrentLevelIndex(), 3);

  Launch();  // the application starts again
  EXPECT_EQ(LoadedLevelName(), "L4");
  EXPECT_EQ(levels->CurrentLevelIndex(), 4);
}

TEST_F(LevelFlow, NextLevelButtonAdvancesAndStores) {
  Launch();
  Tap();
  CompleteLevel();
  ui->OnNextLevelBtnClick();
  Step();
  EXPECT_EQ(LoadedLevelName(), "L1");
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::CurrentLevelKey), 1);
  // The new level is loaded but not running: the race needs a fresh first touch.
  EXPECT_TRUE(game->IsWaitingForFirstTouch());
}

// Entering the finish hides the progress bar and the level text, and both ways out of the result
// screen have to bring them back. The second pass replays the level that the first pass moved on
// to.
TEST_F(LevelFlow, ProgressBarHiddenAtTheFinishComesBackWithTheNextLoad) {
  Launch();
  for (bool next : {true, false}) {
    SCOPED_TRACE(next ? "next level" : "replay");
    TapToStart();
    ASSERT_NE(engine::UI::Find("Progress"), nullptr);
    // Calls the detector directly, so the interface is hidden without a knife having to fly to the
    // finish.
    detector->OnFinishEntered(false);
    EXPECT_EQ(engine::UI::Find("Progress"), nullptr);
    EXPECT_EQ(engine::UI::Find("LevelText"), nullptr);
    if (next)
      ui->OnNextLevelBtnClick();
    else
      ui->OnReplayBtnClick();
    Step();
    EXPECT_NE(engine::UI::Find("Progress"), nullptr);
    EXPECT_NE(engine::UI::Find("LevelText"), nullptr);
  }
}

// Bonus levels use up an index but have no place in the list, so the position is the index minus
// the bonus levels played: 12 - 2 = 10. Without the subtraction two normal levels would be
// skipped.
TEST_F(LevelFlow, BonusLevelsAdvanceTheIndexButNotTheListPosition) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 12);
  PlayerPrefs::SetInt(LevelDataProvider::BonusLevelsCountKey, 2);
  Launch(MarkerContent(20, 2));
  EXPECT_EQ(LoadedLevelName(), "L10");
}

// The flag is stored, and loading the bonus level does not clear it. The index runs 0, then 1 for
// the bonus level, then 2 after it, while the bonus count goes to 1.
TEST_F(LevelFlow, NextLevelBonusFlagLoadsTheBonusLevelUntilCleared) {
  Launch();
  levels->SetNextLevelAsBonus();
  EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::IsNextLevelBonusKey), 1);
  Tap();
  CompleteLevel();
  ui->OnNextLevelBtnClick();
  Step();
  EXPECT_EQ(LoadedLevelName(), "Bonus");
  EXPECT_TRUE(levels->IsCurrentLevelBonus());
  ui->OnReplayBtnClick();  // replaying keeps the bonus level while the flag stays
  Step();
  EXPECT_EQ(LoadedLevelName(), "Bonus");

  Tap();
  CompleteLevel();
  EXPECT_EQ(PlayerPrefs::GetInt(LevelDataProvider::BonusLevelsCountKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::CurrentLevelKey), 2);
  // The flag has to be cleared before the button is pressed, or the next load would bring the
  // bonus level again.
  levels->SetNextLevelAsNotBonus();
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelManager::IsNextLevelBonusKey));
  ui->OnNextLevelBtnClick();
  Step();
  EXPECT_EQ(LoadedLevelName(), "L1");  // index 2 minus one bonus level
}

TEST_F(LevelFlow, LongerLevelsCohortUsesTheLongerBonusLevel) {
  PlayerPrefs::SetInt(LevelManager::IsNextLevelBonusKey, 1);
  SetCohorts(Mask(ABCohort::LongerLevels));
  Launch();
  EXPECT_EQ(LoadedLevelName(), "LongerBonus");
}

// Index 8 is the first one past a list of 8, so a level is drawn from 2 to 7, leaving out the
// tutorials. The draw is stored, which is why both replay and relaunch show the same level.
TEST_F(LevelFlow, RandomLevelBeyondTheListIsKeptUntilCompleted) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 8);  // list of 8 with 2 tutorial levels
  Launch();
  ASSERT_TRUE(PlayerPrefs::HasKey(LevelDataProvider::RandomSelectedLevelIndexKey));
  int pick = PlayerPrefs::GetInt(LevelDataProvider::RandomSelectedLevelIndexKey);
  EXPECT_GE(pick, 2);
  EXPECT_LT(pick, 8);
  EXPECT_EQ(LoadedLevelName(), "L" + std::to_string(pick));

  ui->OnReplayBtnClick();
  Step();
  EXPECT_EQ(LoadedLevelName(), "L" + std::to_string(pick));
  Launch();
  EXPECT_EQ(LoadedLevelName(), "L" + std::to_string(pick));

  Tap();
  CompleteLevel();
  // Completion moves the pick from the selected key to the last-completed key. The first allows a
  // new draw, the second keeps that draw from giving the same level again.
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelDataProvider::RandomSelectedLevelIndexKey));
  EXPECT_EQ(PlayerPrefs::GetInt(LevelDataProvider::LastCompetedRandomSelectedLevelIndexKey), pick);
  ui->OnNextLevelBtnClick();
  Step();
  int next = PlayerPrefs::GetInt(LevelDataProvider::RandomSelectedLevelIndexKey);
  EXPECT_NE(next, pick);
  EXPECT_GE(next, 2);
}

TEST_F(LevelFlow, RandomPicksNeverRepeatTheLastCompletedOne) {
  Launch(MarkerContent(4, 2));  // candidates 2 and 3
  for (int trial = 0; trial < 20; ++trial) {
    // A stored pick would be reused, so it is deleted to force a new draw each time. With two
    // candidates, an even draw that ignored the last level would still give 2 in all 20 trials
    // only about once in a million runs.
    PlayerPrefs::DeleteKey(LevelDataProvider::RandomSelectedLevelIndexKey);
    PlayerPrefs::SetInt(LevelDataProvider::LastCompetedRandomSelectedLevelIndexKey, 3);
    provider->GetLevelData(10);
    EXPECT_EQ(PlayerPrefs::GetInt(LevelDataProvider::RandomSelectedLevelIndexKey), 2);
  }
}

// A list of 3 with 2 tutorials leaves index 2 alone. Ruling out the last completed level would
// leave no candidate, so the repeat has to be accepted and the draw has to end.
TEST_F(LevelFlow, SingleRandomCandidateIsAcceptedEvenWhenItRepeats) {
  Launch(MarkerContent(3, 2));  // only index 2 can be picked
  PlayerPrefs::SetInt(LevelDataProvider::LastCompetedRandomSelectedLevelIndexKey, 2);
  spire::LevelData data = provider->GetLevelData(7);
  ASSERT_TRUE(data.levelTemplate);
  EXPECT_EQ(data.levelTemplate->SourceName(), "L2");
}

TEST_F(LevelFlow, ReturningInsideTheListClearsBothRandomKeys) {
  Launch();
  PlayerPrefs::SetInt(LevelDataProvider::RandomSelectedLevelIndexKey, 5);
  PlayerPrefs::SetInt(LevelDataProvider::LastCompetedRandomSelectedLevelIndexKey, 4);
  // The fixed index takes the place of the one asked for: 30 lies far outside the list, yet L1 is
  // returned. As 1 is inside the list, both random keys are dropped.
  provider->SetFixedLevelIndex(1);
  spire::LevelData data = provider->GetLevelData(30);
  EXPECT_EQ(data.levelTemplate->SourceName(), "L1");
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelDataProvider::RandomSelectedLevelIndexKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(LevelDataProvider::LastCompetedRandomSelectedLevelIndexKey));
}

TEST_F(LevelFlow, FirstTouchOnTheInterfaceDoesNotStartTheRace) {
  Launch();
  // The hook makes each touch count as being over the interface. It is static, so it is removed
  // again before the second tap.
  engine::Input::pointerOverUIHook = [](engine::Vector2) { return true; };
  Tap();
  EXPECT_FALSE(game->IsGameStarted());
  // The rejected touch is not used up: the game keeps waiting, and the next tap outside the
  // interface starts the race.
  EXPECT_TRUE(game->IsWaitingForFirstTouch());
  engine::Input::pointerOverUIHook = nullptr;
  Tap();
  EXPECT_TRUE(game->IsGameStarted());
  EXPECT_FALSE(game->IsWaitingForFirstTouch());
}

TEST_F(LevelFlow, FirstTouchWaitsForTheCameraToArrive) {
  Launch();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<spire::CameraFollower>();
  camera->transform().SetPosition(camera->MoveToPosition() + engine::Vector3(0.0f, 1.5f, 0.0f));  // 1.5^2 > 2
  // Pressed once and not released, so the start in the second frame comes from a touch that was
  // already held while the camera was away.
  engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
  engine::PlayerLoop::Step(0.0f);  // a frame in which the camera does not move
  EXPECT_FALSE(game->IsGameStarted());
  EXPECT_TRUE(game->IsWaitingForFirstTouch());
  camera->transform().SetPosition(camera->MoveToPosition() + engine::Vector3(0.0f, 1.4f, 0.0f));  // 1.96 < 2
  engine::PlayerLoop::Step(0.0f);
  EXPECT_TRUE(game->IsGameStarted());
}

TEST_F(LevelFlow, RaceEventsCarryTheLevelIndexAndReachTheTrace) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 2);
  testing_support::TraceCapture trace;
  Launch();
  std::vector<std::string> seen;
  auto s1 = game->LevelStartEvent.Subscribe([&](int i) { seen.push_back("start " + std::to_string(i)); });
  auto s2 = game->LevelCompletedEvent.Subscribe([&](int i) { seen.push_back("complete " + std::to_string(i)); });
  auto s3 = game->LevelFailEvent.Subscribe([&](int i) { seen.push_back("fail " + std::to_string(i)); });
  auto s4 = game->LevelRestartEvent.Subscribe([&](int i) { seen.push_back("restart " + std::to_string(i)); });
  TapToStart();
  detector->OnLose();
  // Sends no event because the loss came first, so "complete 2" appears in the list only for the
  // second run.
  detector->OnWin(spire::LevelWinType::FirstPlace);  // the outcome is decided once
  ui->OnReplayBtnClick();
  Step();
  TapToStart();
  CompleteLevel();
  // Replay sends the restart event at once, but the second start waits for its own tap. The index
  // stays 2 throughout, as nothing moved on to the next level.
  EXPECT_EQ(seen, (std::vector<std::string>{"start 2", "fail 2", "restart 2", "start 2", "complete 2"}));
  auto starts = trace.Events("level.start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]["level"], 2);
}

TEST_F(LevelFlow, LevelCaptionShowsTheLevelNumberAfterTheLoad) {
  PlayerPrefs::SetInt(LevelManager::CurrentLevelKey, 4);
  Launch();
  // Indices count from 0 and captions from 1, so index 4 is shown as 5.
  EXPECT_EQ(ui->LevelCaption(), "关卡 5");
  PlayerPrefs::SetInt(LevelManager::IsNextLevelBonusKey, 1);
  // The flag was set while a normal level was loaded, so the caption changes only when replay
  // loads the level again.
  ui->OnReplayBtnClick();
  Step();
  EXPECT_EQ(ui->LevelCaption(), "BONUS");
}

TEST_F(LevelFlow, SlowMotionRunsOnRealTimeAndShrinksThePhysicsStep) {
  Launch();
  game->DoSlowMotionEffect(false);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
  // The physics step shrinks with the time scale, 0.02 x 0.25 = 0.005, which keeps 50 physics
  // steps per real second and the slowed motion smooth.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.005f);
  StepSeconds(1.75f);
  // By now 2.05 s have passed in all, and both values must be back to normal, since they are
  // global and would slow whatever runs next.
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

TEST_F(LevelFlow, CameraV2MovesOnlyNormalOpponentLanes) {
  struct Case {
    const char* name;
    int cohorts;
    bool bonus;
    float opponentX;
  } cases[] = {
      {"control", 0, false, 9.0f},
      {"camera v2", Mask(ABCohort::CameraV2), false, spire::Zone::CameraV2OpponentX},
      {"camera v2 on a bonus level", Mask(ABCohort::CameraV2), true, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spire::LevelDataProvider::Content content = MarkerContent(2, 0);
    // Replaces the level at index 0 with one that has an opponent lane. The bonus setting here
    // belongs to the level itself and is separate from the stored next-level flag.
    content.levelData[0] = testing_support::MarkerLevel("Pair", c.bonus, true);
    SetCohorts(c.cohorts);
    Launch(content);
    spire::LevelEnvironment* environment = levels->CurrentLevelEnvironment();
    ASSERT_NE(environment->OpponentZone(), nullptr);
    EXPECT_FLOAT_EQ(environment->OpponentZone()->transform().localPosition().x, c.opponentX);
    // The player's lane stays at 0 in each case, so the cohort changes only the distance to the
    // opponent.
    EXPECT_FLOAT_EQ(environment->YourZone()->transform().localPosition().x, 0.0f);
  }
}
