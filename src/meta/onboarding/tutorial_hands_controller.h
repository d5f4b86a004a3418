#pragma once
// The workshop's upgrade hands: hints over the upgrade buttons, and once a forced tutorial that freezes
// carving until the first upgrade ("WorkshupUT" remembers it was done).
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
}

namespace spire {

class TutorialHand;
class UpgradeCenter;

class TutorialHandsController : public engine::Component {
 public:
  static constexpr const char* WorkshupUTKey = "WorkshupUT";

  engine::Ref<engine::Component> inputController;  // the workshop's touch input
  engine::Ref<TutorialHand> upgradeSpeedTutorialHand;
  engine::Ref<TutorialHand> upgradePowerTutorialHand;
  engine::Ref<engine::GameObject> focusTutorialPanel;
  float showDelay = 10.0f;
  float showDelayFast = 1.0f;
  engine::Ref<UpgradeCenter> upgradeCenter;

  // Set while the forced upgrade tutorial holds the carving knives.
  static bool GamePaused() { return _gamePaused; }
  // Either upgrade can be paid now.
  bool CanDoUpgrade() const;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowTutorial(float delay);
  engine::Routine ForceUpgradeTutorial();
  void StartHints(float delay);
  void ShowHint();
  void OnUpgrade();
  void RemoveFocusPanel();
  static bool OnboardingRuns();

  engine::RoutineHandle _showTutorialSequence;
  engine::RoutineHandle _forceUpgradeTutorialSequence;
  bool _waitingForUpgrade = false;
  static inline bool _gamePaused = false;
};

}  // namespace spire
