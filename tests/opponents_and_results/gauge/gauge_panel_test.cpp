// The reward gauge after a won race in the built scene: its texts, the sweep, the paid video and its
// failure, the no-thanks button's wait, and the level's coins on their way to the wallet.
#include <gtest/gtest.h>

#include <set>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/gauge/gauge.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/gauge/gauge_part.h"
#include "opponents_and_results/wallet/collectable_hud_controller_2d.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/settings.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/autoplay/race_autoplayer.h"
#include "support/race_scene_run.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::GaugePanel;
using spire::RaceAutoplayer;
// UI::Find gives null for a panel that isn't showing, and the tests below use that to tell whether
// the gauge is open or closed.
constexpr const char* GaugePath = "HUDCanvas/LevelUpPanel/Card/GaugePanel";
constexpr const char* LevelPanelPath = "HUDCanvas/LevelUpPanel/Card/LevelPanel";

// Reaches the gauge through a won race. Video settings must be overridden before ReachGauge; the
// tests then use SweepTo to wait for a chosen cell and WatchVideo to wait for the video's end.
class GaugeRun : public RaceSceneRun {
 protected:
  void TearDown() override {
    RaceSceneRun::TearDown();
    // Overrides of the video's length and result are global, so they are dropped here and later
    // tests get the normal values.
    engine::Settings::Reset();
  }
  // Wins level 0 under ContentRestructuring (which shows the gauge), takes the autoplayer off the
  // panels, sets the level's coins to `coins` and waits for the gauge.
  void ReachGauge(float coins) {
    StartRace(static_cast<int>(ABCohort::ContentRestructuring), 0, true);
    ASSERT_TRUE(PlayUntilDecided());
    ASSERT_TRUE(won);
    // A live autoplayer would press the panels' buttons itself and close the gauge before the test
    // gets to it.
    for (auto* a : engine::FindObjectsOfType<RaceAutoplayer>()) engine::GameObject::Destroy(&a->gameObject());
    // The amount has to be in place before the gauge opens, as the gauge shows it when it appears.
    GaugePanel::CoinsCount = coins;
    StepSeconds(1.55f);
    gaugeObject = engine::UI::Find(GaugePath);
    ASSERT_NE(gaugeObject, nullptr);
    gauge = gaugeObject->GetComponentInChildren<spire::Gauge>();
    ASSERT_NE(gauge, nullptr);
  }
  std::string Text(const char* path) const {
    engine::GameObject* o = engine::UI::Find(std::string(GaugePath) + "/" + path);
    return o ? o->GetComponentInChildren<engine::Text>()->text : "";
  }
  // Steps until the arrow lights the cell of `multiplier`.
  bool SweepTo(int multiplier) {
    // Looks before stepping, so a cell that is already lit is accepted as it is and the arrow
    // isn't moved on. The limit of 240 frames is 4 s.
    for (int frame = 0; frame < 240; ++frame) {
      if (gauge->CurrentPart() && gauge->CurrentPart()->Multiplier() == multiplier) return true;
      Step();
    }
    return false;
  }
  // Steps while the rewarded video plays; true once it has answered.
  bool WatchVideo() {
    // The loop takes a missing overlay for an answered video. Waiting 40 frames, about 0.67 s,
    // makes sure the overlay is up first; otherwise the loop would report success at once.
    Step(40);  // the 0.5 s before the request
    for (int frame = 0; frame < 600; ++frame) {
      if (!engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath)) return true;
      Step();
    }
    return false;
  }
  engine::GameObject* gaugeObject = nullptr;
  spire::Gauge* gauge = nullptr;
};

TEST_F(GaugeRun, HighlightedCellShowsTheMultipliedCoinsAndAWatchedVideoPaysTheExtraAsTenCoins) {
  engine::Settings::Override("/port/videoSeconds", 1.0);
  ReachGauge(7.0f);
  EXPECT_EQ(Text("Earned/Collected"), "7");
  ASSERT_TRUE(SweepTo(3));
  EXPECT_EQ(Text("SelectButton/Reward"), "+21");
  // Read just before the press, so the difference is the video's pay alone: 3 * 7 - 7 = 14,
  // brought by ten coins of 1.4.
  const float before = spire::ScoreGroupUIController::Balance();
  ASSERT_TRUE(engine::UI::Click(std::string(GaugePath) + "/SelectButton"));
  EXPECT_FALSE(gauge->IsMoving());
  EXPECT_EQ(gauge->CurrentPart()->Multiplier(), 3);
  ASSERT_TRUE(WatchVideo());
  // An index may be used again after a coin is destroyed, so the generation is stored with it; two
  // coins sharing an index would otherwise count as one.
  std::set<std::pair<uint32_t, uint32_t>> coins;
  for (int frame = 0; frame < 90; ++frame) {
    for (auto* coin : engine::FindObjectsOfType<spire::CollectableHUDController2D>()) {
      EXPECT_FLOAT_EQ(coin->CoinValue, 1.4f);
      coins.insert({coin->Id().index, coin->Id().generation});
    }
    Step();
  }
  EXPECT_EQ(coins.size(), 10u);
  EXPECT_NEAR(spire::ScoreGroupUIController::Balance() - before, 14.0f, 1e-3f);
  EXPECT_NE(engine::UI::Find(GaugePath), nullptr) << "closes 2 s after the result";
  // The 90 frames above took 1.5 s, so this brings the total to 2.1 s, just past the closing time.
  StepSeconds(0.6f);
  EXPECT_EQ(engine::UI::Find(GaugePath), nullptr);
  EXPECT_NE(engine::UI::Find(RaceAutoplayer::NextLevelButtonPath), nullptr);
  EXPECT_FLOAT_EQ(GaugePanel::CoinsCount, 0.0f) << "cleared as the gauge closes";
}

TEST_F(GaugeRun, FailedOrClosedVideoClosesTheGaugeAfterThreeQuarterSecondsWithoutPay) {
  for (bool closeIt : {false, true}) {
    SCOPED_TRACE(closeIt ? "closed" : "failed");
    // The closed case is set to Success on purpose: the missing pay then comes from closing early
    // and not from the result. Its 30 s keep the video running until the test closes it.
    engine::Settings::Override("/port/videoResult", closeIt ? "Success" : "Failed");
    engine::Settings::Override("/port/videoSeconds", closeIt ? 30.0 : 1.0);
    ReachGauge(7.0f);
    const float before = spire::ScoreGroupUIController::Balance();
    ASSERT_TRUE(engine::UI::Click(std::string(GaugePath) + "/SelectButton"));
    if (closeIt) {
      Step(40);
      ASSERT_TRUE(engine::UI::Click(engine::RewardedVideoOverlay::CloseButtonPath));
    } else {
      ASSERT_TRUE(WatchVideo());
    }
    // Checks at 0.7 s and 0.8 s enclose the closing time of 0.75 s from both sides.
    StepSeconds(0.7f);
    EXPECT_NE(engine::UI::Find(GaugePath), nullptr);
    StepSeconds(0.1f);
    EXPECT_EQ(engine::UI::Find(GaugePath), nullptr);
    EXPECT_NE(engine::UI::Find(LevelPanelPath), nullptr);
    EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance(), before);
    EXPECT_TRUE(engine::FindObjectsOfType<spire::CollectableHUDController2D>().empty());
  }
}

TEST_F(GaugeRun, HalfCoinsRoundToEvenAndNoThanksWaitsTwoSecondsThenOpensLevelWin) {
  ReachGauge(2.5f);
  EXPECT_EQ(Text("Earned/Collected"), "2");
  // The arrow is somewhere on its sweep here and the multiplier isn't known, so just the sign is
  // compared.
  EXPECT_EQ(Text("SelectButton/Reward").substr(0, 1), "+");
  const std::string noThanks = std::string(GaugePath) + "/NoThanksButton";
  EXPECT_FALSE(engine::UI::Click(noThanks)) << "hidden for 2 s";
  StepSeconds(2.0f);
  // Capturing begins after the wait, so the ad found below was opened by this press and not by
  // something earlier.
  TraceCapture trace;
  ASSERT_TRUE(engine::UI::Click(noThanks));
  StepSeconds(0.15f);
  EXPECT_NE(engine::UI::Find(GaugePath), nullptr);
  StepSeconds(0.1f);
  EXPECT_EQ(engine::UI::Find(GaugePath), nullptr);
  EXPECT_NE(engine::UI::Find(RaceAutoplayer::NextLevelButtonPath), nullptr);
  bool levelWin = false;
  for (auto& e : trace.Events("sdk")) levelWin |= e["call"] == "OpenAd" && e["args"]["position"] == "level_win";
  EXPECT_TRUE(levelWin);
}

TEST_F(GaugeRun, SelectWhileTheArrowIsStoppedDoesNothing) {
  engine::Settings::Override("/port/videoSeconds", 30.0);
  ReachGauge(7.0f);
  ASSERT_TRUE(SweepTo(2));
  ASSERT_TRUE(engine::UI::Click(std::string(GaugePath) + "/SelectButton"));
  // Starts after the press but before the request, which follows 0.5 s later, so the first request
  // is included in the count.
  TraceCapture trace;
  Step(40);
  ASSERT_TRUE(engine::UI::Click(engine::RewardedVideoOverlay::CloseButtonPath));
  Step();
  // The panel stays up for 0.75 s after the failure: a second press there is ignored.
  ASSERT_TRUE(engine::UI::Click(std::string(GaugePath) + "/SelectButton"));
  // The 0.6 s are longer than the 0.5 s before a request, so a second one would show in the trace,
  // yet shorter than the 0.75 s after which the panel closes.
  StepSeconds(0.6f);
  EXPECT_FALSE(gauge->IsMoving());
  int requests = 0;
  for (auto& e : trace.Events("ads")) requests += e["op"] == "ShowRewardedVideo";
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace testing_support
