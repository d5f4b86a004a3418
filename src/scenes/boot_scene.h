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

// Waits for the publisher SDK's initialisation, fills the cohort mask and loads the main scene.
class BootSequence : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  void OnPublisherInitialized();
  engine::Subscription _initializedSubscription;
  bool _abTestInitialized = false;
  bool _mainSceneRequested = false;
};

}  // namespace spire
