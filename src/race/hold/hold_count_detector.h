#pragma once
// Hold-tutorial cohort: relays the knives thrown so far in the current press of the player's control, for
// whichever level is loaded.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class LevelManager;
class RealControl;

class HoldCountDetector : public engine::Component {
 public:
  engine::Event<int> KnivesShootEvent;  // knives thrown so far in the press

  void Awake() override;

 private:
  void OnLevelLoaded();

  engine::Ref<LevelManager> _levelManager;
  engine::Ref<RealControl> _realControl;
  engine::Subscription _levelLoadedSubscription;
  engine::Subscription _shootSubscription;
};

}  // namespace spire
