// Two levels in a row played by the autoplayer under each coin cohort: the level's coins reach the
// gauge as the finish rules add them, the wallet gets them plus the gauge's extra when the video is
// watched, and the total starts again from nothing with the next level.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "foundation/math_utility.h"
#include "opponents_and_results/gauge/gauge.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/gauge/gauge_part.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/flow/game_manager.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::GaugePanel;
constexpr const char* GaugePath = "HUDCanvas/LevelUpPanel/Card/GaugePanel";

class LevelCoins : public RaceSceneRun {
 protected:
  void TearDown() override {
    RaceSceneRun::TearDown();
    engine::Settings::Reset();
  }
  struct Level {
    float coinsAtStart = -1.0f;  // the level's total as the race starts
    float balanceAtStart = 0.0f;
    bool gauge = false;
    float gaugeCoins = 0.0f;     // the total as the gauge shows
    std::string collectedText;
    int multiplier = 1;          // the cell a watched video paid
    float balanceAfter = 0.0f;   // once the next level has started
  };
  // Plays levels 0 and 1 and starts level 2, noting what each level paid.
  std::vector<Level> PlayTwoLevels(int cohorts) {
    std::vector<Level> levels;
    StartRace(cohorts, 0, true);
    game->LevelStartEvent.Subscribe(game, [&levels](int) {
      if (!levels.empty()) levels.back().balanceAfter = spire::ScoreGroupUIController::Balance();
      Level level;
      level.coinsAtStart = GaugePanel::CoinsCount;
      level.balanceAtStart = spire::ScoreGroupUIController::Balance();
      levels.push_back(level);
    });
    for (int frame = 0; frame < 60 * 90 && levels.size() < 3; ++frame) {
      Step();
      if (levels.empty()) continue;
      Level& level = levels.back();
      engine::GameObject* gaugeObject = engine::UI::Find(GaugePath);
      // The gauge starts its sweep a frame after it shows: from then on a chosen cell is this level's.
      const bool sweeping = gaugeObject && level.gauge;
      if (gaugeObject && !level.gauge) {
        level.gauge = true;
        level.gaugeCoins = GaugePanel::CoinsCount;
        level.collectedText = engine::UI::Find(std::string(GaugePath) + "/Earned/Collected")
                                  ->GetComponentInChildren<engine::Text>()->text;
      }
      if (sweeping)
        if (spire::GaugePart* part = gaugeObject->GetComponentInChildren<spire::Gauge>()->CurrentPart();
            part && part->IsSelected())
          level.multiplier = part->Multiplier();
    }
    return levels;
  }
};

TEST_F(LevelCoins, EachCoinCohortPaysTheFinishCoinsThroughTheGaugeAndClearsTheTotalPerLevel) {
  engine::Settings::Override("/port/videoSeconds", 1.0);
  struct Case {
    int cohorts;
    bool gauge;
  };
  for (const Case& c : {Case{0, false}, Case{static_cast<int>(ABCohort::ContentRestructuring), true},
                        Case{static_cast<int>(ABCohort::NewEndGame), true},
                        Case{static_cast<int>(ABCohort::ManyBombsEndGame), true}}) {
    SCOPED_TRACE(c.cohorts);
    const std::vector<Level> levels = PlayTwoLevels(c.cohorts);
    ASSERT_EQ(levels.size(), 3u) << "two levels won and the third started";
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Level& level = levels[i];
      EXPECT_FLOAT_EQ(level.coinsAtStart, 0.0f) << "nothing carried over from the level before";
      EXPECT_EQ(level.gauge, c.gauge);
      const float paid = level.balanceAfter - level.balanceAtStart;
      if (!c.gauge) {
        EXPECT_GE(paid, 0.0f);
        continue;
      }
      EXPECT_GE(level.gaugeCoins, 50.0f) << "the finish's 50 coins at least";
      EXPECT_EQ(level.collectedText, std::to_string(spire::MathUtility::RoundHalfToEven(level.gaugeCoins)));
      // The autoplayer watches the first gauge's video and declines the second.
      EXPECT_EQ(level.multiplier > 1, i == 0);
      const float extra = static_cast<float>(
          spire::MathUtility::RoundHalfToEven(level.gaugeCoins * static_cast<float>(level.multiplier - 1)));
      EXPECT_NEAR(paid, level.gaugeCoins + extra, 1e-2f);
    }
  }
}

}  // namespace
}  // namespace testing_support
