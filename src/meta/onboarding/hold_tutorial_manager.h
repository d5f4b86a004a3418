#pragma once
// The hold hint of the hold-tutorial cohort: shown when a level loads, hidden once the player holds long
// enough (on the first levels) or throws at all (later), and shown again as a reminder after a few short
// throws on the levels of the reminder range.
#include "foundation/float_range.h"
#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class HoldTutorialUI;
class LevelManager;
class RealControl;

class HoldTutorialManager : public Singleton<HoldTutorialManager> {
 public:
  // One reminder: after `tapCount` short throws the hint comes back `yShift` lower for `duration` seconds.
  struct RemindTutorialSettings {
    int tapCount = 0;
    float duration = 0.0f;
    float yShift = 0.0f;
  };
  struct Parts {
    HoldTutorialUI* holdTutorialUI = nullptr;
    int maxTutorialLevelsCount = 1;
    int knivesCountToPassTutorial = 5;
    FloatRange levelRangeToRemindTutorial;  // level numbers (one-based)
    RemindTutorialSettings firstReminder;
    RemindTutorialSettings secondReminder;
  };
  void Configure(const Parts& parts);

  // The hold-tutorial experiment, which the combined cohort counts as well.
  static bool IsInAB();

  void ShowTutorial(float yShift);
  void HideTutorial(float delay);
  void ResetCurrentTapCount() { _currentTapCount = 0; }

  void Awake() override;

 private:
  void OnLevelLoaded();
  void OnKnivesShoot(int count);
  void OnRelease(int knifeShootCount);
  void Remind(const RemindTutorialSettings& reminder);

  engine::Ref<LevelManager> _levelManager;
  engine::Ref<HoldTutorialUI> _holdTutorialUI;
  engine::Ref<RealControl> _realControl;
  int _maxTutorialLevelsCount = 1;
  int _knivesCountToPassTutorial = 5;
  FloatRange _levelRangeToRemindTutorial;
  RemindTutorialSettings _firstReminder;
  RemindTutorialSettings _secondReminder;
  float _hideDelay = 0.5f;
  int _currentTapCount = 0;
  engine::Subscription _levelLoadedSubscription;
  engine::Subscription _levelUpSubscription;
  engine::Subscription _shootSubscription;
  engine::Subscription _releaseSubscription;
};

}  // namespace spire
