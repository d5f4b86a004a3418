// First-place coins in the race scene as the game builds it: every coin earned reaches the wallet however
// fast the player moves on, and the run report's coins are each level's wallet change.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/ab_testing.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/core/run_report.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "support/race_scene_run.h"

namespace {

using spire::ScoreGroupUIController;

class FinishCoins : public testing_support::RaceSceneRun {
 protected:
  static nlohmann::json ReportRows() {
    const std::filesystem::path report = std::filesystem::temp_directory_path() / "finish_coins_report.json";
    std::string error;
    EXPECT_TRUE(engine::RunReport::Write(report.string(), &error)) << error;
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(report));
    std::filesystem::remove(report);
    return rows;
  }
};

TEST_F(FinishCoins, NextPressedAtOncePaysEveryFinishCoinLevelAfterLevel) {
  spire::GaugePanel::CoinsCount = 0.0f;
  StartRace(static_cast<int>(spire::ABCohort::ContentRestructuring), 0, true);
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  ASSERT_NE(wallet, nullptr);

  std::vector<int> walletChanges;
  int paidFinishes = 0;
  float balanceBefore = ScoreGroupUIController::Balance();
  float totalEarned = 0.0f;
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const float earnedBefore = spire::GaugePanel::CoinsCount;
    ASSERT_TRUE(PlayUntilDecided());
    // Read before the press: leaving the level starts the next one's coin total afresh.
    const float earned = spire::GaugePanel::CoinsCount - earnedBefore;
    totalEarned += earned;
    // In the frame of the decision, while the finish's coins are still taking off.
    if (won)
      ui->OnNextLevelBtnClick();
    else
      ui->OnReplayBtnClick();
    EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 0.0f);
    if (earned > 0.0f) ++paidFinishes;
    EXPECT_FLOAT_EQ(ScoreGroupUIController::Balance() - balanceBefore, earned);
    EXPECT_EQ(wallet->WaitForCoinsCount(), 0);
    walletChanges.push_back(static_cast<int>(std::lround(ScoreGroupUIController::Balance() - balanceBefore)));
    balanceBefore = ScoreGroupUIController::Balance();
    Step();
    EXPECT_TRUE(engine::FindObjectsOfType<spire::CollectibleHUDCollector>().empty())
        << "the new level starts without the old one's flights";
  }
  ASSERT_GE(paidFinishes, 2) << "first-place finishes in a row";
  StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ScoreGroupUIController::CoinsKey, -1.0f), totalEarned)
      << "nothing lands later either";

  nlohmann::json rows = ReportRows();
  ASSERT_EQ(rows.size(), walletChanges.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["coins"], walletChanges[i]) << "row " << i;
}

// A run that ends on the level-passed panel, as `sim --seconds` can, still pays and reports the coins.
TEST_F(FinishCoins, ClosingTheSceneRightAfterAFirstPlacePaysTheFinishCoins) {
  spire::GaugePanel::CoinsCount = 0.0f;
  StartRace(static_cast<int>(spire::ABCohort::ContentRestructuring), 0, true);
  ASSERT_TRUE(PlayUntilDecided());
  ASSERT_TRUE(won);
  ASSERT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 50.0f);
  engine::SceneManager::Shutdown();
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ScoreGroupUIController::CoinsKey, -1.0f), 50.0f);
  nlohmann::json rows = ReportRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["coins"], 50);
}

}  // namespace
