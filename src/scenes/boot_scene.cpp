/*
 * Creates the boot scene's objects and holds back the main scene until the publisher SDK has
 * finished initialising. Awake reaches OnPublisherInitialized through the event or through a
 * direct check, and an opened debug view adds a second condition. Both paths end in flags, which
 * Update reads to request the load once.
 */
#include "scenes/boot_scene.h"

#include "foundation/ab_test_selector.h"
#include "foundation/ab_testing.h"
#include "foundation/debug_ui_enabler.h"
#include "foundation/remote_configs_loader.h"
#include "foundation/timer_updater.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/sdk/publisher_sdk.h"
#include "scenes/no_internet_interface.h"
#include "services/localization/localization_debugger.h"

namespace spire {

void BuildBootScene(engine::Scene&) {
  TimerUpdater::EnsureExists();
  engine::GameObject::Create("ABTesting")->AddComponent<ABTesting>();
  engine::GameObject::Create("RemoteConfigsLoader")->AddComponent<RemoteConfigsLoader>();
  ABTestSelector* selector = ABTestSelector::Build();
  auto* enabler = engine::GameObject::Create("DebugUIEnabler")->AddComponent<DebugUIEnabler>();
  enabler->_testSelector = selector;
  auto* boot = engine::GameObject::Create("BootSequence")->AddComponent<BootSequence>();
  boot->_debugUIEnabler = enabler;
  boot->_testSelector = selector;
  NoInternetInterface::Build();
  LocalizationDebugger::EnsureExists();
}

void BootSequence::Awake() {
  // Subscribed before Initialize, so an SDK that finishes inside that call is still heard.
  _initializedSubscription =
      engine::PublisherSdk::InitializationFinishedEvent.Subscribe([this] { OnPublisherInitialized(); });
  engine::PublisherSdk::Initialize();
  // An SDK that had already finished raises nothing more.
  if (engine::PublisherSdk::IsInitialized()) OnPublisherInitialized();
}

void BootSequence::Start() {
  if (DebugUIEnabler* enabler = _debugUIEnabler.Get())
    enabler->DebugViewEnabled.Subscribe(this, [this] { OnDebugViewEnabled(); });
}

void BootSequence::OnDebugViewEnabled() {
  if (_mainSceneRequested) return;
  _isDebugLoad = true;
  _debugViewOpenedAt = engine::Time::time;
  // Without a selector no apply can arrive, so the view counts as closed at once and the load does
  // not wait for the timeout.
  if (ABTestSelector* selector = _testSelector.Get())
    selector->ApplyedChangesEvent.Subscribe(this, [this] { CloseDebugView(); });
  else
    _debugViewClosed = true;
}

void BootSequence::CloseDebugView() {
  // Both the apply event and the timeout can lead here; the first one hides the selector.
  if (_debugViewClosed) return;
  _debugViewClosed = true;
  if (ABTestSelector* selector = _testSelector.Get()) selector->gameObject().SetActive(false);
}

void BootSequence::OnPublisherInitialized() {
  // An SDK that finishes inside Initialize reaches this twice, by the event and by Awake's check;
  // the second pass stops here.
  if (_abTestInitialized) return;
  _abTestInitialized = true;
  _initializedSubscription.Unsubscribe();
  if (RemoteConfigsLoader* loader = RemoteConfigsLoader::Instance()) loader->InitializeABTest();
}

// The load waits for a frame so that it never starts inside the boot scene's own build.
void BootSequence::Update() {
  // A view opened at 2.0 s is closed in the first frame at or after 7.0 s, and that same frame can
  // go on to the load.
  if (_isDebugLoad && !_debugViewClosed && engine::Time::time - _debugViewOpenedAt >= DebugViewTimeout)
    CloseDebugView();
  if (!_abTestInitialized || _mainSceneRequested || (_isDebugLoad && !_debugViewClosed)) return;
  _mainSceneRequested = true;
  engine::SceneManager::LoadScene(MainSceneIndex);
}

}  // namespace spire
