/*
 * Waits for the main scene to load, then switches the connection manager's object on after a
 * delay.
 */
#include "services/connectivity/no_internet_manager_enabler.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "meta/menu/menu_btn_view_controller.h"

namespace spire {

void NoInternetManagerEnabler::Awake() {
  _loadingFinished = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.buildIndex() != MenuBtnViewController::MainSceneBuildIndex) return;
    // Ended before the wait starts, so a later load of the main scene does not start a second one.
    _loadingFinished.Unsubscribe();
    StartCoroutine(EnableAfterDelay());
  });
}

engine::Routine NoInternetManagerEnabler::EnableAfterDelay() {
  co_await engine::WaitForSeconds{EnableDelay};
  // Looked up after the wait, as the object may have gone meanwhile.
  if (engine::GameObject* manager = _internetManager.Get()) manager->SetActive(true);
}

}  // namespace spire
