// The level-up and game-over panels: their delays, buttons and the advertisements placed around them.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/core/settings.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "support/race_fixture.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::RaceAutoplayer;
// Drives the result panels through the race scene: a test launches a level, ends it with a win or
// a loss, steps time past the panel's delays and clicks buttons by their path. The outcome is read
// from the click counters fed by the controller's events, from the loaded level's name and from
// the traced "sdk" and "ads" events. Cohorts and stored preferences must be set before the launch
// that is to play under them. Where it matters when an advertisement opens, a second capture
// starts just before the click or the awaited moment, so that its events are told apart.
constexpr const char* SkipButtonPath = "HUDCanvas/GameOverPanel/Card/Content/ContinueButton (1)";
constexpr const char* LevelPassPath = "HUDCanvas/LevelUpPanel/Card/LevelPassText";
constexpr const char* WinTrackPath = "HUDCanvas/LevelUpPanel/Card/WinTournamentPanel/Track";

class ResultPanels : public FlowScene {
 protected:
  // The base takes the scene down while the overrides still hold. The reset afterwards keeps a
  // setting such as "/port/videoResult" from reaching the next test.
  void TearDown() override {
    FlowScene::TearDown();
    engine::Settings::Reset();
  }
  // Tests that loop over cases launch repeatedly, so the counters return to zero here and each
  // case can expect exactly 0 or 1 clicks. The cohorts come before the base launch, and the
  // subscriptions after it.
  void Launch(int cohorts = 0) {
    SetCohorts(cohorts);
    nextClicks = replayClicks = 0;
    FlowScene::Launch();
    ui->NextLevelBtnClickedEvent.Subscribe(ui, [this] { ++nextClicks; });
    ui->ReplayBtnClickedEvent.Subscribe(ui, [this] { ++replayClicks; });
    TapToStart();
  }
  // Wins the running level and waits out the level-up panel's delay (and a tournament's track).
  void Win() {
    CompleteLevel();
    // 0.6 s covers the 0.5 s that the panel's content waits before its next button exists.
    StepSeconds(0.6f);
    // With a tournament the track holds the next button back, so this steps until the button
    // appears. The limit of 300 steps ends the wait if it never does, and the caller's click then
    // fails instead of the test hanging. Without a track the loop ends at once.
    for (int i = 0; i < 300 && engine::UI::Find(WinTrackPath) && !engine::UI::Find(RaceAutoplayer::NextLevelButtonPath); ++i)
      Step();
  }
  // Port positions opened, in order.
  static std::vector<std::string> Opened(TraceCapture& trace) {
    std::vector<std::string> positions;
    // Level reports such as "LevelStart" come from the same "port" service, so the call name is
    // compared as well.
    for (auto& e : trace.Events("sdk"))
      if (e["service"] == "port" && e["call"] == "OpenAd") positions.push_back(e["args"]["position"]);
    return positions;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  int nextClicks = 0;
  int replayClicks = 0;
};

TEST_F(ResultPanels, WinShowsTheLevelPassedSubPanelAfterItsDelayWhoseNextButtonLoadsTheNextLevel) {
  TraceCapture trace;
  Launch();
  // Click returns false when there is no button to press, so the same call also proves that the
  // button is absent.
  EXPECT_FALSE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath)) << "no panel during the race";
  CompleteLevel();
  Step();
  EXPECT_NE(engine::UI::Find(LevelPassPath), nullptr) << "the title shows at once";
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::NextLevelButtonPath), nullptr) << "the content waits 0.5 s";
  StepSeconds(0.5f);
  ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath));
  Step();
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(LoadedLevelName(), "L1");
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::NextLevelButtonPath), nullptr) << "the panel is hidden again";

  std::vector<std::string> reports;
  // Only the calls starting with "Level" are kept, because advertisement calls run through the
  // same service and would break the exact sequence compared below.
  for (auto& e : trace.Events("sdk"))
    if (e["service"] == "port" && e["call"].get<std::string>().starts_with("Level")) reports.push_back(e["call"]);
  EXPECT_EQ(reports, (std::vector<std::string>{"LevelStart", "LevelFinish", "LevelFinish"}))
      << "the race's start, the panel shown, the next button";
}

TEST_F(ResultPanels, HostFlagDecidesWhetherThePortAdvertisementOpensWithThePanelOrOnItsButton) {
  for (bool getOppoAd : {false, true}) {
    SCOPED_TRACE(getOppoAd);
    engine::PlayerPrefs::DeleteAll();  // both runs play the first level
    engine::Settings::Override("/host/GETDRIVINGAD", getOppoAd);
    TraceCapture trace;
    Launch();
    Win();
    // Together with the 0.6 s in Win this gives an advertisement that follows the panel's opening
    // time to land in the first capture.
    StepSeconds(1.3f);
    const bool openedWithPanel = Has(Opened(trace), "level_win");
    // The split tells the two openings apart: with the flag on, "level_win" must be in the first
    // capture and not in this one, and with it off the other way round.
    TraceCapture pressTrace;
    ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath));
    EXPECT_EQ(openedWithPanel, getOppoAd);
    EXPECT_EQ(Has(Opened(pressTrace), "level_win"), !getOppoAd);
  }
}

TEST_F(ResultPanels, LossShowsTheGameOverContentAfterItsDelaysAndReplayOpensLevelFailLater) {
  TraceCapture trace;
  Launch();
  detector->OnLose();
  // 0.15 s lies between the panel's 0.1 s and its content's 0.4 s, so the panel can be seen
  // without its replay button. The next 0.35 s bring the total to 0.5 s, past both delays.
  StepSeconds(0.15f);
  EXPECT_NE(engine::UI::Find("HUDCanvas/GameOverPanel"), nullptr) << "the panel after 0.1 s of game time";
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::ReplayButtonPath), nullptr) << "its content 0.3 s later";
  StepSeconds(0.35f);
  ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::ReplayButtonPath));
  Step();
  EXPECT_EQ(replayClicks, 1) << "the interstitial completes at once";
  EXPECT_EQ(LoadedLevelName(), "L0");
  // The second capture starts about 1.1 s after the click and runs to about 1.4 s, so an opening
  // at 1.25 s falls inside it, while one made at the click itself would not be found there.
  StepSeconds(1.1f);
  TraceCapture late;
  StepSeconds(0.3f);
  EXPECT_TRUE(Has(Opened(late), "level_fail")) << "1.25 s after the click";
  bool failReported = false;
  for (auto& e : trace.Events("sdk")) failReported |= e["call"] == "LevelFail";
  EXPECT_TRUE(failReported);
}

TEST_F(ResultPanels, SkipButtonShowsWhenItsVideoIsReadyAndSkipsTheLevelOnlyWhenWatched) {
  struct Case {
    nlohmann::json ready;
    const char* result;
    bool shown;
    int skipped;
  };
  // The middle case separates showing from skipping: the button appears and the video runs to its
  // end, but the result "Failed" leaves the click count at 0 and the level at "L0".
  for (const Case& c : {Case{true, "Success", true, 1}, Case{true, "Failed", true, 0}, Case{false, "Success", false, 0}}) {
    SCOPED_TRACE(c.result + std::string(c.shown ? " shown" : " hidden"));
    engine::PlayerPrefs::DeleteAll();
    engine::Settings::Override("/port/ready", nlohmann::json{{"level_fail_mfzs", c.ready}});
    engine::Settings::Override("/port/videoResult", c.result);
    engine::Settings::Override("/port/videoSeconds", 1.0);
    Launch();
    // The manager is one instance shared by all three cases. Resetting it before the loss keeps
    // what an earlier case left in it from affecting this one.
    spire::AdManager::Instance().Reset();
    detector->OnLose();
    StepSeconds(0.5f);
    EXPECT_EQ(engine::UI::Find(SkipButtonPath) != nullptr, c.shown);
    if (!c.shown) continue;
    ASSERT_TRUE(engine::UI::Click(SkipButtonPath));
    StepSeconds(1.1f);
    EXPECT_EQ(engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath), nullptr) << "the video has ended";
    // A watched skip raises the same next-level event as the level-up panel's button, which is why
    // this counter measures it.
    EXPECT_EQ(nextClicks, c.skipped);
    EXPECT_EQ(LoadedLevelName(), c.skipped ? "L1" : "L0");
  }
}

TEST_F(ResultPanels, ForcedVideoIsOfferedOnceFromStoredLevelThreeAndOtherwiseAdvancesWithoutAds) {
  struct Case {
    int levelIndex;          // stored before the win
    bool available;          // a rewarded video is loaded
    bool alreadyShown;
    bool offered;            // "ForcedRV" requested and "ForcedRVShown" stored
    bool interstitial;       // the ordinary path: interstitial and port position
  };
  // Stored indices count from 0. Index 1 is too early, 2 gets the offer, 4 without a loaded video
  // advances with no advertisement, and 4 with the offer already used falls back to the ordinary
  // interstitial.
  for (const Case& c : {Case{1, true, false, false, false}, Case{2, true, false, true, false},
                        Case{4, false, false, false, false}, Case{4, true, true, false, true}}) {
    SCOPED_TRACE(c.levelIndex);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, c.levelIndex);
    if (c.alreadyShown) engine::PlayerPrefs::SetInt("ForcedRVShown", 1);
    engine::Settings::Override("/publisher/rewardedVideoAvailable", c.available);
    Launch(static_cast<int>(ABCohort::ForcedRV));
    Win();
    // Capturing only from here leaves out whatever the win itself requested, so the flags below
    // speak for the button alone.
    TraceCapture trace;
    engine::Settings::Override("/port/videoSeconds", 0.5);
    ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath));
    // The forced video plays through the port's NONE position first; the ordinary path advances at once.
    if (c.offered) StepSeconds(0.6f);
    EXPECT_EQ(nextClicks, 1) << "the next level follows";
    EXPECT_EQ(engine::PlayerPrefs::HasKey("ForcedRVShown"), c.offered || c.alreadyShown);
    bool forced = false, interstitial = false;
    for (auto& e : trace.Events("ads")) {
      forced |= e["op"] == "ShowRewardedVideo" && e["name"] == "ForcedRV";
      interstitial |= e["op"] == "ShowInterstitial";
    }
    EXPECT_EQ(forced, c.offered);
    EXPECT_EQ(interstitial, c.interstitial);
    // From the second level on a tournament runs, so its block shows and the position is the won one.
    EXPECT_EQ(Has(Opened(trace), "game_win"), c.interstitial);
  }
}

TEST_F(ResultPanels, LeaderboardVariantAndTournamentBlockChooseThePanelAndThePortPosition) {
  struct Case {
    int cohorts;
    bool tournament;
    const char* panel;
    const char* position;
  };
  const int face = static_cast<int>(ABCohort::FaceAndLeaderboard);
  for (const Case& c : {Case{0, false, "LevelUpPanel", "level_win"}, Case{0, true, "LevelUpPanel", "game_win"},
                        Case{face, false, "LevelUpPanelWithLeaderboard", "level_win"},
                        Case{face, true, "LevelUpPanelWithLeaderboard", "game_win"}}) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.position);
    engine::PlayerPrefs::DeleteAll();
    // A stored start at level 0 makes the tournament block show on the first level, which
    // otherwise plays without one.
    if (c.tournament) engine::PlayerPrefs::SetInt(spire::TournamentData::OppenentChangedLevelKey, 0);
    Launch(c.cohorts);
    Win();
    const std::string next = std::string("HUDCanvas/") + c.panel + "/Card/LevelPanel/NextButton";
    EXPECT_EQ(engine::UI::Find(std::string("HUDCanvas/") + c.panel + "/Card/WinTournamentPanel") != nullptr,
              c.tournament);
    TraceCapture trace;
    ASSERT_TRUE(engine::UI::Click(next));
    const auto opened = Opened(trace);
    // The position that must stay closed is checked too, since opening both would satisfy the
    // first expectation.
    const std::string other = std::string(c.position) == "level_win" ? "game_win" : "level_win";
    EXPECT_TRUE(Has(opened, c.position));
    EXPECT_FALSE(Has(opened, other));
  }
}

TEST_F(ResultPanels, AutoplayerPressesNextAfterAWinAndReplayAfterALoss) {
  Launch();
  engine::GameObject::Create("Autoplayer")->AddComponent<RaceAutoplayer>();
  detector->OnLose();
  StepSeconds(1.5f);
  EXPECT_EQ(replayClicks, 1);
  // The replay has loaded the level again and it waits for a touch, so the second race must be
  // started before it can be won.
  Tap();
  CompleteLevel();
  StepSeconds(1.5f);
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(replayClicks, 1);
}

}  // namespace
}  // namespace testing_support
