#include "race/hold/hold_count_detector.h"

#include "meta/onboarding/hold_tutorial_manager.h"
#include "race/control/real_control.h"
#include "race/flow/level_manager.h"

namespace spire {

void HoldCountDetector::Awake() {
  if (!HoldTutorialManager::IsInAB()) return;
  _levelManager = LevelManager::Instance();
  if (LevelManager* levels = _levelManager.Get())
    _levelLoadedSubscription = levels->LevelLoadedEvent.Subscribe([this] { OnLevelLoaded(); });
}

void HoldCountDetector::OnLevelLoaded() {
  _shootSubscription.Unsubscribe();
  _realControl = RealControl::OfCurrentLevel();
  if (RealControl* control = _realControl.Get())
    _shootSubscription = control->KnivesShootEvent.Subscribe([this](int count) { KnivesShootEvent.Invoke(count); });
}

}  // namespace spire
