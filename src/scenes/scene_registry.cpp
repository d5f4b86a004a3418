#include "scenes/scene_registry.h"

#include "platform/scene/scene_manager.h"
#include "scenes/boot_scene.h"
#include "scenes/menu_knives_scene.h"
#include "scenes/race_scene.h"

namespace spire {

void RegisterScenes() {
  engine::SceneManager::Register(BootSceneIndex, "Boot", BuildBootScene);
  engine::SceneManager::Register(MainSceneIndex, "MainGame", RaceScene::Build);
  engine::SceneManager::Register(MenuKnivesScene::BuildIndex, "KnivesCollection", MenuKnivesScene::Build);
}

}  // namespace spire
