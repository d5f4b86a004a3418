/*
 * Shows the hold hint at each level load and hides it in response to the player's shots.
 * OnLevelLoaded rebinds to the new level's control, whose shoot event hides the hint and whose
 * release event, on levels in the reminder range, counts short taps that bring it back. _hideDelay
 * carries the display time from a load or a reminder to the shot that hides the hint.
 */
#include "meta/onboarding/hold_tutorial_manager.h"

#include "foundation/ab_testing.h"
#include "meta/onboarding/hold_tutorial_ui.h"
#include "race/control/real_control.h"
#include "race/flow/level_manager.h"

namespace spire {

bool HoldTutorialManager::IsInAB() { return ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb(); }

void HoldTutorialManager::Configure(const Parts& parts) {
  _holdTutorialUI = parts.holdTutorialUI;
  _maxTutorialLevelsCount = parts.maxTutorialLevelsCount;
  _knivesCountToPassTutorial = parts.knivesCountToPassTutorial;
  _levelRangeToRemindTutorial = parts.levelRangeToRemindTutorial;
  _firstReminder = parts.firstReminder;
  _secondReminder = parts.secondReminder;
}

void HoldTutorialManager::Awake() {
  Singleton::Awake();
  HideTutorial(0.0f);
  if (!IsInAB()) return;
  _levelManager = LevelManager::Instance();
  LevelManager* levels = _levelManager.Get();
  if (!levels) return;
  _levelLoadedSubscription = levels->LevelLoadedEvent.Subscribe([this] { OnLevelLoaded(); });
  _levelUpSubscription = levels->LevelUpEvent.Subscribe([this](int) { HideTutorial(0.0f); });
}

void HoldTutorialManager::ShowTutorial(float yShift) {
  if (HoldTutorialUI* ui = _holdTutorialUI.Get()) ui->Show(yShift);
}

void HoldTutorialManager::HideTutorial(float delay) {
  if (HoldTutorialUI* ui = _holdTutorialUI.Get()) ui->Hide(delay);
}

void HoldTutorialManager::OnLevelLoaded() {
  _hideDelay = 0.2f;
  // Dropped before rebinding: a level outside the reminder range makes no new release
  // subscription, so an old one would otherwise stay in place.
  _shootSubscription.Unsubscribe();
  _releaseSubscription.Unsubscribe();
  _realControl = RealControl::OfCurrentLevel();
  if (RealControl* control = _realControl.Get()) {
    _shootSubscription = control->KnivesShootEvent.Subscribe([this](int count) { OnKnivesShoot(count); });
    LevelManager* levels = _levelManager.Get();
    if (levels && _levelRangeToRemindTutorial.IsInRange(static_cast<float>(levels->CurrentLevel())))
      _releaseSubscription = control->ReleaseEvent.Subscribe([this](int count) { OnRelease(count); });
  }
  ResetCurrentTapCount();
  // Tournament matchmaking is not part of the race yet, so the hint never waits for its panel.
  ShowTutorial(0.0f);
}

void HoldTutorialManager::OnKnivesShoot(int count) {
  LevelManager* levels = _levelManager.Get();
  // Past the limit one shot event is enough. With a limit of 3, level 4 hides the hint _hideDelay
  // after a shot, while level 3 waits for _knivesCountToPassTutorial knives and then hides it at
  // once.
  if (levels && levels->CurrentLevel() > _maxTutorialLevelsCount) {
    HideTutorial(_hideDelay);
    return;
  }
  if (count >= _knivesCountToPassTutorial) HideTutorial(0.0f);
}

void HoldTutorialManager::OnRelease(int knifeShootCount) {
  // Three or more knives in one press count as a hold, not a tap.
  if (knifeShootCount > 2) return;
  ++_currentTapCount;
  // Equality keeps a reminder from repeating on later taps: a tapCount of 5 shows the hint on the
  // fifth tap and not on the sixth.
  if (_currentTapCount == _firstReminder.tapCount) Remind(_firstReminder);
  if (_currentTapCount == _secondReminder.tapCount) Remind(_secondReminder);
}

void HoldTutorialManager::Remind(const RemindTutorialSettings& reminder) {
  _hideDelay = reminder.duration;
  ShowTutorial(reminder.yShift);
}

}  // namespace spire
