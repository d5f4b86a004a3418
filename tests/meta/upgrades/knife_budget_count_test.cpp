// The knife budget of cohort ManyBombsEndGame: its size per level, and the block display taking over
// from the plain counter once few knives are left.
#include <gtest/gtest.h>

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_advanced_count.h"
#include "meta/upgrades/knives_count.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "platform/ui/ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/finish/finish.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::KnivesCount;

TEST(KnifeBudgetSize, OneKnifePerTargetHeightTheTowerBlocksPlusOneAndTenEarlyOnes) {
  struct Case {
    int levelIndex, targetHeights;
    bool endGame;
    int budget;
  };
  const Case cases[] = {
      {3, 40, true, 61},   // 40 + 11 + 10
      {0, 40, true, 101},  // the first level is generous whatever it holds
      {4, 20, false, 30},  // no stage: no blocks
      {5, 20, true, 31},   // no early extra from index 5
      {10, 20, true, 41},  // the tower has 20 blocks from index 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(KnivesCount::BudgetFor(c.levelIndex, c.targetHeights, c.endGame), c.budget) << "level " << c.levelIndex;
}

class KnifeBudgetRace : public RaceSceneRun {};

// The game's level 4 (index 3) leads into a bonus stage: its budget counts the tower too.
TEST_F(KnifeBudgetRace, LevelIndexThreeCountsTargetsTowerAndEarlyKnives) {
  StartRace(static_cast<int>(ABCohort::ManyBombsEndGame), 3, false);
  spire::Zone* yours = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone();
  ASSERT_TRUE(yours->GetFinish()->HasEndGame());
  const int targets = static_cast<int>(yours->GetKnives()->TargetsPositions().size());
  ASSERT_GT(targets, 0);
  // The lane's first knife is in hand and already counted.
  EXPECT_EQ(KnivesCount::Instance()->count + 1, targets + 11 + 10);
}

// The tower's chest opened by the last knife wins the level: no message that the knives ran out.
TEST_F(KnifeBudgetRace, AnOpenedTowerChestKeepsTheNoKnifeLeftMessageAway) {
  StartRace(static_cast<int>(ABCohort::ManyBombsEndGame), 0, true);
  spire::Finish* finish = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetFinish();
  auto chestOpened = [finish] {
    spire::EndGameZoneV2* tower = finish->GetEndGameZoneV2();
    return tower && tower->Chest() && tower->Chest()->HasOpened();
  };
  for (int frame = 0; frame < 120 * 60 && !chestOpened(); ++frame) Step();
  ASSERT_TRUE(chestOpened()) << "the autoplayer opens the chest of the first level's tower";
  KnivesCount* budget = KnivesCount::Instance();
  budget->SetCount(1);
  budget->OnKnifeThrow();  // the last knife
  StepSeconds(0.6f);
  EXPECT_EQ(budget->count, 0);
  EXPECT_EQ(engine::UI::Find("HUDCanvas/NoKnivesLeft"), nullptr);
}

// A counter with 30 blocks, as the interface builder sets one up.
class KnivesCountDisplay : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
    spire::ABTesting::Init(static_cast<int>(ABCohort::ManyBombsEndGame));
    engine::GameObject* counter = engine::GameObject::Create("KnivesCount");
    auto make = [counter](const char* name) { return engine::GameObject::Create(name, &counter->transform()); };
    engine::GameObject* advancedObject = make("Blocks");
    spire::KnivesAdvancedCount::Parts advanced;
    bg = advancedObject->AddComponent<engine::Image>();
    advanced.bg = bg;
    advanced.red = engine::Color(1, 0, 0, 1);
    for (int i = 0; i < 30; ++i)
      advanced.blocks.push_back(engine::GameObject::Create("Block", &advancedObject->transform()));
    blocks = advanced.blocks;
    auto* advancedCount = advancedObject->AddComponent<spire::KnivesAdvancedCount>();
    advancedCount->Configure(advanced);
    KnivesCount::Parts parts;
    parts.countText = make("Count")->AddComponent<engine::Text>();
    parts.text = make("Label");
    parts.knifeIcon = icon = make("Icon");
    parts.bg = make("Background");
    parts.advancedCount = advancedCount;
    parts.message = message = engine::GameObject::Create("NoKnivesLeft");
    budget = counter->AddComponent<KnivesCount>();
    budget->Configure(parts);
    countText = parts.countText;
    Step();
  }
  int BlocksShown() const {
    int shown = 0;
    for (engine::GameObject* block : blocks) shown += block->activeSelf() ? 1 : 0;
    return shown;
  }
  bool AdvancedShown() const { return bg->gameObject().activeSelf(); }

  KnivesCount* budget = nullptr;
  engine::Image* bg = nullptr;
  engine::Text* countText = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* message = nullptr;
  std::vector<engine::GameObject*> blocks;
};

TEST_F(KnivesCountDisplay, SixtyOneKnivesShowThePlainCounterUntilThirtyAreLeftThenBlocksTurningRedAtFive) {
  budget->SetCount(61);
  EXPECT_FALSE(AdvancedShown());
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(countText->text, "61");
  for (int i = 0; i < 30; ++i) budget->OnKnifeThrow();
  EXPECT_EQ(countText->text, "31");
  EXPECT_FALSE(AdvancedShown()) << "31 knives are more than 30 blocks";
  budget->OnKnifeThrow();
  EXPECT_TRUE(AdvancedShown());
  EXPECT_EQ(BlocksShown(), 30);
  EXPECT_FALSE(icon->activeSelf()) << "the blocks take the plain counter's place";
  EXPECT_NE(bg->color, engine::Color(1, 0, 0, 1));
  while (budget->count > 5) budget->OnKnifeThrow();
  EXPECT_EQ(BlocksShown(), 5);
  EXPECT_EQ(bg->color, engine::Color(1, 0, 0, 1));
  budget->SetCount(20);
  EXPECT_EQ(bg->color, engine::Color(1, 0, 0, 1)) << "the warning colour is not taken back";
  EXPECT_TRUE(icon->activeSelf() == false && BlocksShown() == 20);
  EXPECT_FALSE(message->activeSelf());
}

}  // namespace
}  // namespace testing_support
