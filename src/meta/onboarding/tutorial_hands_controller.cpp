/*
 * Taps a hand at an upgrade the player can afford and, until a forced upgrade is stored, holds the
 * player to buying one. Two coroutines do the work: ShowTutorial taps in an endless loop, while
 * ForceUpgradeTutorial polls until an upgrade is affordable, then turns input off, shows the focus
 * panel and restarts the hints with showDelayFast. OnUpgrade turns input back on, removes the
 * panel, stores the key and returns to showDelay. Outside the upgrade cohort Start removes the
 * hands and the panel instead.
 */
#include "meta/onboarding/tutorial_hands_controller.h"

#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/tutorial_hand.h"
#include "meta/upgrades/upgrade_center.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"

namespace spire {

using engine::PlayerPrefs;

namespace {
constexpr float HintPause = 1.0f;
constexpr float ForcedCheckPeriod = 2.0f;
}  // namespace

bool TutorialHandsController::OnboardingRuns() {
  Onboarding* onboarding = Onboarding::Instance();
  return onboarding && onboarding->IsNowWorking();
}

bool TutorialHandsController::CanDoUpgrade() const {
  UpgradeCenter* center = upgradeCenter.Get();
  return center && (center->IsEnoughCoinsForUpgradeSpeed() || center->IsEnoughCoinsForUpgradePower());
}

void TutorialHandsController::Start() {
  if (!UpgradeCenter::IsInAB()) {
    SetEnabled(false);
    for (TutorialHand* hand : {upgradeSpeedTutorialHand.Get(), upgradePowerTutorialHand.Get()})
      if (hand) engine::GameObject::Destroy(&hand->gameObject());
    RemoveFocusPanel();
    return;
  }
  if (UpgradeCenter* center = upgradeCenter.Get()) center->UpgradeEvent.Subscribe(this, [this] { OnUpgrade(); });
  StartHints(showDelay);
  // A stored key means the forced upgrade is already done, so its panel goes and its polling isn't
  // started.
  if (PlayerPrefs::HasKey(WorkshupUTKey)) RemoveFocusPanel();
  else _forceUpgradeTutorialSequence = StartCoroutine(ForceUpgradeTutorial());
}

void TutorialHandsController::OnDestroy() {
  _gamePaused = false;
  StopAllCoroutines();
}

void TutorialHandsController::StartHints(float delay) {
  // The old loop is stopped first, or two loops would tap at their own pace.
  StopCoroutine(_showTutorialSequence);
  _showTutorialSequence = StartCoroutine(ShowTutorial(delay));
}

engine::Routine TutorialHandsController::ShowTutorial(float delay) {
  while (true) {
    co_await engine::WaitForSeconds{HintPause};
    ShowHint();
    co_await engine::WaitForSeconds{delay};
  }
}

void TutorialHandsController::ShowHint() {
  UpgradeCenter* center = upgradeCenter.Get();
  if (!center || OnboardingRuns()) return;
  // Speed comes first: with coins for either upgrade only its hand taps.
  if (center->IsEnoughCoinsForUpgradeSpeed()) {
    if (TutorialHand* hand = upgradeSpeedTutorialHand.Get()) hand->Tap();
  } else if (center->IsEnoughCoinsForUpgradePower()) {
    if (TutorialHand* hand = upgradePowerTutorialHand.Get()) hand->Tap();
  }
}

engine::Routine TutorialHandsController::ForceUpgradeTutorial() {
  while (true) {
    co_await engine::WaitForSeconds{ForcedCheckPeriod};
    if (PlayerPrefs::HasKey(WorkshupUTKey)) {
      RemoveFocusPanel();
      co_return;
    }
    // Any of these puts the decision off to the next check, 2 seconds later.
    if (!CanDoUpgrade() || OnboardingRuns() || _gamePaused) continue;
    _gamePaused = true;
    _waitingForUpgrade = true;
    if (engine::Component* input = inputController.Get()) input->SetEnabled(false);
    if (engine::GameObject* panel = focusTutorialPanel.Get()) panel->SetActive(true);
    StartHints(showDelayFast);
    co_return;
  }
}

void TutorialHandsController::OnUpgrade() {
  // Upgrades bought before the panel came up don't count: they neither store the key nor end the
  // polling.
  if (!_waitingForUpgrade) return;
  _waitingForUpgrade = false;
  _gamePaused = false;
  StopCoroutine(_forceUpgradeTutorialSequence);
  if (engine::Component* input = inputController.Get()) input->SetEnabled(true);
  RemoveFocusPanel();
  PlayerPrefs::SetInt(WorkshupUTKey, 1);
  PlayerPrefs::Save();
  StartHints(showDelay);
}

void TutorialHandsController::RemoveFocusPanel() {
  if (engine::GameObject* panel = focusTutorialPanel.Get()) engine::GameObject::Destroy(panel);
}

}  // namespace spire
