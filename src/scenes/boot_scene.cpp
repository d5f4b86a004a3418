#include "scenes/boot_scene.h"

#include "foundation/ab_testing.h"
#include "foundation/remote_configs_loader.h"
#include "foundation/timer_updater.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"

namespace spire {

void BuildBootScene(engine::Scene&) {
  TimerUpdater::EnsureExists();
  engine::GameObject::Create("ABTesting")->AddComponent<ABTesting>();
  engine::GameObject::Create("RemoteConfigsLoader")->AddComponent<RemoteConfigsLoader>();
  engine::GameObject::Create("BootSequence")->AddComponent<BootSequence>();
}

void BootSequence::Awake() {
  _initializedSubscription =
      engine::PublisherSdk::InitializationFinishedEvent.Subscribe([this] { OnPublisherInitialized(); });
  engine::PublisherSdk::Initialize();
  // An SDK that had already finished raises nothing more.
  if (engine::PublisherSdk::IsInitialized()) OnPublisherInitialized();
}

void BootSequence::OnPublisherInitialized() {
  if (_abTestInitialized) return;
  _abTestInitialized = true;
  _initializedSubscription.Unsubscribe();
  if (RemoteConfigsLoader* loader = RemoteConfigsLoader::Instance()) loader->InitializeABTest();
}

// The load waits for a frame so that it never starts inside the boot scene's own build.
void BootSequence::Update() {
  if (!_abTestInitialized || _mainSceneRequested) return;
  _mainSceneRequested = true;
  engine::SceneManager::LoadScene(MainSceneIndex);
}

}  // namespace spire
