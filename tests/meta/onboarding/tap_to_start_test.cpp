// The race's tap-to-start hint steps aside while the matchmaking panel plays: when the touch opens the
// panel the race starts as it hides and the hint stays away.
#include <gtest/gtest.h>

#include <string>

#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui.h"
#include "race/flow/game_manager.h"
#include "support/built_race_scene.h"

namespace {

using engine::PlayerPrefs;
using spire::TournamentData;

class TapToStartHint : public testing_support::BuiltRaceScene {
 protected:
  static bool HintShown() { return engine::UI::Find("HUDCanvas/TutorialPanel/Label") != nullptr; }
  static bool PanelShown() { return engine::UI::Find("HUDCanvas/MatchmakingPanel") != nullptr; }
  static bool Started() { return spire::GameManager::Instance()->IsGameStarted(); }
  // Steps until the matchmaking panel has come and gone (at most 10 s); whether the hint was away the
  // whole time the panel was up.
  static bool HiddenWhilePanelPlays() {
    bool panelSeen = false, hiddenThroughout = true;
    for (int frame = 0; frame < 600 && !(panelSeen && !PanelShown()); ++frame) {
      Step();
      if (!PanelShown()) continue;
      panelSeen = true;
      hiddenThroughout = hiddenThroughout && !HintShown();
    }
    return panelSeen && hiddenThroughout;
  }
};

TEST_F(TapToStartHint, ATouchThatOpensTheMatchmakingStartsTheRaceWithoutTheHint) {
  LoadRace(0, 1);
  Step(30);
  ASSERT_TRUE(TournamentData::IsTimeForMatchmaking());
  EXPECT_TRUE(HintShown());
  const engine::Vector2 at(engine::Screen::width * 0.5f, engine::Screen::height * 0.55f);
  engine::Input::FeedPointerButton(0, true, at);
  Step(3);
  engine::Input::FeedPointerButton(0, false, at);
  EXPECT_TRUE(HiddenWhilePanelPlays());
  Step(2);
  EXPECT_TRUE(Started());
  EXPECT_FALSE(HintShown());
}

// Mid-tournament the panel only hands over the stored opponent and closes at once: it never plays, and
// the hint stays for the first touch.
TEST_F(TapToStartHint, APanelThatOnlyPresentsTheOpponentLeavesTheHint) {
  LoadRace(0, 2);
  PlayerPrefs::SetInt(TournamentData::OppenentChangedLevelKey, 1);
  PlayerPrefs::SetString(TournamentData::YourTournamentResultsKey, "1");
  PlayerPrefs::SetString(TournamentData::OppenentNameKey, "Mia");
  engine::SceneManager::LoadScene(1);
  ASSERT_FALSE(TournamentData::IsTimeForMatchmaking());
  int framesShown = 0;
  for (int frame = 0; frame < 60; ++frame, Step()) framesShown += HintShown();
  EXPECT_GE(framesShown, 59);
  EXPECT_FALSE(Started());
}

}  // namespace
