/*
 * Ties each scene's build index and name to the function that builds it. Registering stores the
 * builders under their indices.
 */
#include "scenes/scene_registry.h"

#include "platform/scene/scene_manager.h"
#include "scenes/boot_scene.h"
#include "scenes/expo_scene.h"
#include "scenes/knife_collection_scene.h"
#include "scenes/knife_preview_scene.h"
#include "scenes/race_scene.h"
#include "scenes/workshop_scene.h"

namespace spire {

void RegisterScenes() {
  engine::SceneManager::Register(BootSceneIndex, "Boot", BuildBootScene);
  // The race is registered under MainSceneIndex, while RaceScene has its own BuildIndex of 1; the
  // two have to stay equal.
  engine::SceneManager::Register(MainSceneIndex, "MainGame", RaceScene::Build);
  engine::SceneManager::Register(KnifeCollectionScene::BuildIndex, "KnivesCollection", KnifeCollectionScene::Build);
  engine::SceneManager::Register(ExpoScene::BuildIndex, "Expo", ExpoScene::Build);
  engine::SceneManager::Register(KnifePreviewScene::BuildIndex, "KnifePreview", KnifePreviewScene::Build);
  engine::SceneManager::Register(WorkshopScene::BuildIndex, "Workshop", WorkshopScene::Build);
}

}  // namespace spire
