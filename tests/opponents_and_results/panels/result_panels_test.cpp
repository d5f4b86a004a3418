// The level-up and game-over panels: shown on the outcome, their buttons pressed by element path.
#include <gtest/gtest.h>

#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "race/finish/level_complete_detector.h"
#include "race/autoplay/race_autoplayer.h"
#include "support/race_fixture.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::RaceAutoplayer;

class ResultPanels : public FlowScene {
 protected:
  void Launch() {
    FlowScene::Launch();
    ui->NextLevelBtnClickedEvent.Subscribe(ui, [this] { ++nextClicks; });
    ui->ReplayBtnClickedEvent.Subscribe(ui, [this] { ++replayClicks; });
    Tap();
  }
  int nextClicks = 0;
  int replayClicks = 0;
};

TEST_F(ResultPanels, WinShowsTheLevelUpPanelWhoseNextButtonLoadsTheNextLevel) {
  TraceCapture trace;
  Launch();
  EXPECT_FALSE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath)) << "no panel during the race";
  CompleteLevel();
  Step();
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::ReplayButtonPath), nullptr);
  ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::NextLevelButtonPath));
  Step();
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(replayClicks, 0);
  EXPECT_EQ(LoadedLevelName(), "L1");
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::NextLevelButtonPath), nullptr) << "the panel is hidden again";

  std::vector<std::string> shown, hidden;
  for (auto& e : trace.Events("panel.show")) shown.push_back(e["name"]);
  for (auto& e : trace.Events("panel.hide")) hidden.push_back(e["name"]);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "LevelUpPanel"), shown.end());
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), "LevelUpPanel"), hidden.end());
}

TEST_F(ResultPanels, LossShowsTheGameOverPanelShortlyAfterWhoseReplayButtonReplays) {
  Launch();
  detector->OnLose();
  Step();
  EXPECT_EQ(engine::UI::Find(RaceAutoplayer::ReplayButtonPath), nullptr) << "shown after a 0.1 s delay";
  StepSeconds(0.15f);
  ASSERT_TRUE(engine::UI::Click(RaceAutoplayer::ReplayButtonPath));
  Step();
  EXPECT_EQ(replayClicks, 1);
  EXPECT_EQ(nextClicks, 0);
  EXPECT_EQ(LoadedLevelName(), "L0");
}

TEST_F(ResultPanels, AutoplayerPressesNextAfterAWinAndReplayAfterALoss) {
  Launch();
  engine::GameObject::Create("Autoplayer")->AddComponent<RaceAutoplayer>();
  detector->OnLose();
  StepSeconds(1.0f);
  EXPECT_EQ(replayClicks, 1);
  Tap();
  CompleteLevel();
  StepSeconds(1.0f);
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(replayClicks, 1);
}

}  // namespace
}  // namespace testing_support
