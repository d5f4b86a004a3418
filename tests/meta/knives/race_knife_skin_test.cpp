// The selected skin on the player's race knives, the default one on the bots', across levels.
#include <gtest/gtest.h>

#include <string>

#include "meta/knives/knife_skin_selection_manager.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"
#include "templates/knife_models.h"

namespace {

// The skin model each knife of the side wears; "" for a knife without one.
std::vector<std::string> SkinsWorn(bool yours) {
  std::vector<std::string> worn;
  for (spire::Zone* zone : engine::FindObjectsOfType<spire::Zone>()) {
    if (zone->IsYours() != yours || zone->IsBonus()) continue;
    for (const auto& ref : zone->GetKnives()->AllKnives()) {
      spire::Knife* knife = ref.Get();
      if (!knife) continue;
      engine::Transform* skin = knife->transform().Find("Mesh/Skin");
      worn.push_back(skin && skin->childCount() == 1 ? skin->GetChild(0)->gameObject().name() : "");
    }
  }
  return worn;
}

class RaceKnifeSkin : public testing_support::RaceSceneRun {};

TEST_F(RaceKnifeSkin, ThePlayersKnivesWearTheSelectedSkinOnEveryLevelAndTheBotsTheDefault) {
  StartRace(0, 0, true);
  const auto& models = spire::KnifeModels::Loaded();
  ASSERT_EQ(models.size(), 13u);
  std::vector<std::string> atLoad = SkinsWorn(true);
  ASSERT_FALSE(atLoad.empty());
  for (const std::string& skin : atLoad) EXPECT_EQ(skin, models[0].name) << "a fresh player wears the default";

  // Chosen in the middle of the race: the knives made from then on wear it.
  spire::KnifeSkinSelectionManager::Instance()->SelectSkin(5);
  ASSERT_TRUE(PlayUntilDecided());
  ASSERT_TRUE(won);
  std::vector<std::string> level0 = SkinsWorn(true);
  ASSERT_GT(level0.size(), atLoad.size());
  EXPECT_EQ(level0.back(), models[5].name);

  ui->OnNextLevelBtnClick();
  Step();
  ASSERT_EQ(spire::LevelManager::Instance()->CurrentLevelIndex(), 1);
  for (int frame = 0; frame < 600 && !game->IsGameStarted(); ++frame) Step();
  StepSeconds(3.0f);
  std::vector<std::string> yours = SkinsWorn(true), bots = SkinsWorn(false);
  ASSERT_GT(yours.size(), 1u);
  ASSERT_FALSE(bots.empty()) << "level 1 races an opponent";
  for (const std::string& skin : yours) EXPECT_EQ(skin, models[5].name);
  for (const std::string& skin : bots) EXPECT_EQ(skin, models[0].name);
}

}  // namespace
