// The second-generation multiplier tower: its size by stored level, the spread of templates and colours
// from easy to hard, the multiplier texts and the top-up payouts of hits, negative ones included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/text_mesh.h"
#include "race/flow/level_manager.h"
#include "support/headless_scene.h"

namespace {

using spire::EndGameBlocksV2;
using spire::EndGameBlockV2;

// Runs a multiplier tower in a bare scene with recording templates. Stored level and coins are set
// by the tests before Generate, and StepSeconds lets the timed build finish before Blocks is read.
class MultiplierTower : public testing_support::HeadlessScene {
 protected:
  // Stored prefs and the static coin count outlive a scene, so both are cleared here; otherwise
  // the next test would start from this one's level and coins.
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    spire::GaugePanel::CoinsCount = 0.0f;
    HeadlessScene::TearDown();
  }
  // A tower whose templates record which one made each block (by the block's name).
  EndGameBlocksV2* BuildTower(int templates) {
    engine::GameObject* obj = engine::GameObject::Create("Tower");
    auto* tower = obj->AddComponent<EndGameBlocksV2>();
    EndGameBlocksV2::Parts parts;
    for (int t = 0; t < templates; ++t) {
      // The lambda takes t by value because it runs later, during Generate, when the loop variable
      // is gone. The block's name is the template's index, which the test reads back with stoi.
      parts.blockTemplates.push_back([t](engine::Transform* parent) {
        engine::GameObject* block = engine::GameObject::Create(std::to_string(t), parent);
        auto* text = block->AddComponent<engine::TextMesh>();
        auto* component = block->AddComponent<EndGameBlockV2>();
        component->Configure({nullptr, {text}});
        return component;
      });
      parts.colors.push_back(engine::Color(0.2f * static_cast<float>(t), 0.0f, 0.0f));
    }
    // With a step of 1 a block's height equals its index, so the chest's expected y is simply size
    // - 1.
    parts.blocksYDelta = 1.0f;
    tower->Configure(parts);
    return tower;
  }
};

struct TowerCase {
  int storedLevel;
  std::vector<int> templateIndices;
  std::string lastText;
};

TEST_F(MultiplierTower, StoredLevelNineBuildsTenBlocksAndLevelTenTwentySpreadOverTheTemplates) {
  // The lists follow i * 4 / (n - 1) rounded to the nearest template: of ten blocks, block 3 gives
  // 1.33 and so 1; of twenty, block 3 gives 0.63 and also 1. Last texts come from 1.2 + 0.2 * 9 =
  // 3 and 1.2 + 0.2 * 19 = 5.
  for (const TowerCase& c : {TowerCase{9, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, "x3"},
                             TowerCase{10, {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4}, "x5"}}) {
    SCOPED_TRACE(c.storedLevel);
    Reset();
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, c.storedLevel);
    EndGameBlocksV2* tower = BuildTower(5);
    std::optional<engine::Vector3> chestAt;
    tower->Generate([&](engine::Vector3 p) { chestAt = p; });
    StepSeconds(2.5f);
    ASSERT_TRUE(chestAt.has_value()) << "the tower calls back once built";
    const auto& blocks = tower->Blocks();
    ASSERT_EQ(blocks.size(), c.templateIndices.size());
    std::vector<int> made;
    for (const auto& block : blocks) made.push_back(std::stoi(block.Get()->gameObject().name()));
    EXPECT_EQ(made, c.templateIndices);
    EXPECT_EQ(blocks.front().Get()->gameObject().GetComponent<engine::TextMesh>()->text(), "x1.2");
    EXPECT_EQ(blocks.back().Get()->gameObject().GetComponent<engine::TextMesh>()->text(), c.lastText);
    EXPECT_FLOAT_EQ(chestAt->y, static_cast<float>(blocks.size() - 1)) << "the last block's place";
    EXPECT_FLOAT_EQ(blocks.back().Get()->BlockColor().r, 0.8f) << "colours spread like the templates";
  }
}

TEST_F(MultiplierTower, MultiplierTextsUseTheShortestDecimalForm) {
  EXPECT_EQ(EndGameBlockV2::MultiplierText(1.2f), "x1.2");
  EXPECT_EQ(EndGameBlockV2::MultiplierText(3.0f), "x3");
  // Indices count from zero, so 6 is the seventh block: 1.2 + 6 * 0.2 = 2.4.
  EXPECT_EQ(EndGameBlockV2::MultiplierText(EndGameBlocksV2::MultiplierOf(6)), "x2.4");
}

TEST_F(MultiplierTower, EachHitTopsTheLevelCoinsUpToFiftyTimesItsMultiplierAndTakesBackAnExcess) {
  engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, 0);
  EndGameBlocksV2* tower = BuildTower(1);
  tower->Generate(nullptr);
  StepSeconds(1.5f);
  const auto& blocks = tower->Blocks();
  ASSERT_GE(blocks.size(), 3u);
  // A hit pays the difference to 50 times the multiplier: 50 * 1.2 - 50 = 10, then 50 * 1.4 - 60 =
  // 10.
  spire::GaugePanel::CoinsCount = 50.0f;
  blocks[0].Get()->Hit();  // x1.2
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 60.0f);
  blocks[1].Get()->Hit();  // x1.4
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 70.0f);
  blocks[1].Get()->Hit();
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 70.0f) << "a block pays once";
  spire::GaugePanel::CoinsCount = 100.0f;
  // The target is 50 * 1.6 = 80, so 80 - 100 gives -20, and the call both returns the change and
  // applies it to the coins.
  EXPECT_EQ(blocks[2].Get()->AddCoin(), -20) << "x1.6 with 100 already won";
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 80.0f);
}

}  // namespace
