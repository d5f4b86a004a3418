#pragma once
// The boot scene: the persistent services, the publisher SDK start, the cohort mask, then the race scene.
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace engine {
class Scene;
}

namespace spire {

inline constexpr int BootSceneIndex = 0;
inline constexpr int MainSceneIndex = 1;

void BuildBootScene(engine::Scene& scene);

class ABTestSelector;
class DebugUIEnabler;

// Waits for the publisher SDK's initialisation, fills the cohort mask and loads the main scene. While the
// developer cohort screen is open the load waits for its apply, at most 5 s.
class BootSequence : public engine::Component {
 public:
  static constexpr float DebugViewTimeout = 5.0f;

  engine::Ref<DebugUIEnabler> _debugUIEnabler;
  engine::Ref<ABTestSelector> _testSelector;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnPublisherInitialized();
  void OnDebugViewEnabled();
  void CloseDebugView();
  engine::Subscription _initializedSubscription;
  bool _abTestInitialized = false;
  bool _mainSceneRequested = false;
  bool _isDebugLoad = false;
  bool _debugViewClosed = false;
  float _debugViewOpenedAt = 0.0f;
};

}  // namespace spire
