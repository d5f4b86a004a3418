// The race progress on the race screen as the game builds it: the bars that fit each level, fed from the
// lanes' climbing, and the leader's mark.
#include <gtest/gtest.h>

#include <string>

#include "opponents_and_results/hud/level_progress_controller.h"
#include "opponents_and_results/hud/progress_first_place_changer.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_manager.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using engine::GameObject;

const std::string Single = "HUDCanvas/Progress/SinglePlayerProgress";
const std::string Group = "HUDCanvas/Progress/OpponentsProgress";
const std::string PlayerBar = Group + "/PlayerBar";
const std::string OpponentBar = Group + "/OpponentBar";

class RaceProgress : public RaceSceneRun {
 protected:
  static GameObject* Object(const std::string& path) { return engine::UI::Find(path); }
  static float Value(const std::string& path) {
    GameObject* bar = Object(path);
    return bar ? bar->GetComponent<spire::LevelProgressController>()->GetProgress() : -1.0f;
  }
  // Which bar of the group wears the leader's mark: 0 the player's, 1 the opponent's, -1 none.
  static int MarkedBar() {
    int marked = -1;
    for (int i = 0; i < 2; ++i) {
      GameObject* bar = Object(i == 0 ? PlayerBar : OpponentBar);
      auto* changer = bar ? bar->GetComponentInChildren<spire::ProgressFirstPlaceChanger>(true) : nullptr;
      if (changer && changer->IsFirstPlace()) {
        EXPECT_EQ(marked, -1) << "one leader at most";
        marked = i;
      }
    }
    return marked;
  }
};

TEST_F(RaceProgress, EachLevelShowsItsBarsFedFromTheLanesItRaces) {
  StartRace(0, 0, true);
  spire::LevelManager* levels = spire::LevelManager::Instance();
  float playerFed = -1.0f, botFed = -1.0f;
  levels->LevelPlayerProgressUpdateEvent.Subscribe(levels, [&](float p) { playerFed = p; });
  levels->LevelBotProgressUpdateEvent.Subscribe(levels, [&](float p) { botFed = p; });

  struct Expected {
    int level;
    bool hasOpponent;
  };
  for (const Expected& e : {Expected{0, false}, Expected{1, true}, Expected{2, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << e.level);
    ASSERT_EQ(levels->CurrentLevelIndex(), e.level);
    EXPECT_NE(Object("HUDCanvas/Progress"), nullptr) << "shown from the load on";
    EXPECT_EQ(Object(Single) != nullptr, !e.hasOpponent);
    EXPECT_EQ(Object(Group) != nullptr, e.hasOpponent);
    // Empty, or already fed by this level's own lanes (their knife in hand counts from the ground).
    const float atLoad = Value(e.hasOpponent ? PlayerBar : Single);
    EXPECT_TRUE(atLoad == 0.0f || atLoad == playerFed) << "a new level starts empty, shown " << atLoad;

    // Mid-race the shown bars carry the last progress the lanes reported.
    // The first touch may open the matchmaking first: the race starts when it hides.
    for (int frame = 0; frame < 60 * 10 && !game->IsGameStarted(); ++frame) Step();
    ASSERT_TRUE(game->IsGameStarted());
    StepSeconds(0.5f);
    Step(4 - engine::Time::frameCount % 4);
    EXPECT_GT(playerFed, 0.0f);
    EXPECT_FLOAT_EQ(Value(e.hasOpponent ? PlayerBar : Single), playerFed);
    if (e.hasOpponent) {
      EXPECT_GT(botFed, 0.0f) << "the bot climbs too";
      EXPECT_FLOAT_EQ(Value(OpponentBar), botFed);
    }

    ASSERT_TRUE(PlayUntilDecided());
    EXPECT_EQ(Object("HUDCanvas/Progress"), nullptr) << "hidden from the finish on";
    // A lost race is replayed until won, so the next round meets the next level.
    for (int replay = 0; replay < 5 && !won; ++replay) {
      ui->OnReplayBtnClick();
      for (int frame = 0; frame < 60 * 10 && !game->IsGameStarted(); ++frame) Step();
      ASSERT_TRUE(PlayUntilDecided());
    }
    ASSERT_TRUE(won) << "the autoplayer wins within a few tries";
    playerFed = botFed = -1.0f;
    ui->OnNextLevelBtnClick();
    Step();
  }
  EXPECT_EQ(levels->CurrentLevelIndex(), 3);
}

TEST_F(RaceProgress, TheLeaderIsTheLargestBarPastAFiftiethThePlayerFirstAmongEquals) {
  StartRace(0, 1, false);
  // The lanes stand still before the race; the rows below set the bars as the game flow does.
  spire::LevelCompleteDetector::Instance()->SetEnabled(false);
  ASSERT_NE(Object(Group), nullptr);
  struct Row {
    float player, bot;
    int marked;
    const char* why;
  };
  const Row rows[] = {
      {0.04f, 0.05f, -1, "nobody past 0.05"},
      {0.2f, 0.2f, 0, "equal: the earlier bar"},
      {0.2f, 0.35f, 1, "the opponent passes"},
      {0.35f, 0.35f, 0, "equal again: the player takes it back"},
      {0.02f, 0.04f, 0, "a leader below 0.05 changes nothing"},
      {0.5f, 0.9f, 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    ui->SetPlayerLevelProgress(row.player);
    ui->SetBotLevelProgress(row.bot);
    Step(5);
    EXPECT_EQ(MarkedBar(), row.marked);
  }
}

TEST_F(RaceProgress, AnAnimatedBarSlidesForHalfASecondEveryTime) {
  StartRace(0, 0, false);
  spire::LevelCompleteDetector::Instance()->SetEnabled(false);
  auto* bar = Object(Single)->GetComponent<spire::LevelProgressController>();
  for (float target : {0.6f, 0.2f}) {
    SCOPED_TRACE(target);
    const float from = bar->GetProgress();
    bar->SetProgress(target, true);
    StepSeconds(0.25f);
    EXPECT_GT(std::abs(bar->GetProgress() - from), 0.02f);
    EXPECT_GT(std::abs(bar->GetProgress() - target), 0.02f);
    StepSeconds(0.27f);
    EXPECT_FLOAT_EQ(bar->GetProgress(), target);
  }
  bar->Reset();
  EXPECT_FLOAT_EQ(bar->GetProgress(), 0.0f);
}

}  // namespace
}  // namespace testing_support
