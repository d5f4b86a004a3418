#include "opponents_and_results/panels/ui_controller.h"

#include "foundation/ab_testing.h"
#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"
#include "race/finish/level_complete_detector.h"

namespace spire {

namespace {
bool IsHoldTutorialInAB() { return ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb(); }
}  // namespace

void UIController::Configure(const Parts& parts) {
  _objects = {parts.levelText,     parts.tutorialPanel, parts.levelUpPanel, parts.winTournamentPanel,
              parts.levelPassText, parts.gameOverPanel, parts.loseTournamentPanel, parts.replyBtn,
              parts.hapticBtn,     parts.mainMenu,      parts.settingsButton, parts.progress};
  _gameOverPopupShowDelay = parts.gameOverPopupShowDelay;
}

void UIController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void UIController::SetPanelActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  engine::GameObject* o = panel.Get();
  if (!o || o->activeSelf() == active) return;
  o->SetActive(active);
  engine::Trace::Emit(active ? "panel.show" : "panel.hide", {{"name", engine::UI::PathOf(*o)}});
}

void UIController::SetLevelIndex(int levelNumber) {
  _levelCaption = std::string(LevelCaptionPrefix) + std::to_string(levelNumber);
  LevelCaptionChangedEvent.Invoke(_levelCaption);
}

void UIController::SetPlayerLevelProgress(float progress) {
  _playerProgress = progress;
  PlayerProgressChangedEvent.Invoke(progress);
}

void UIController::SetLevelIndexAsBonus() {
  // The localized "BonusHUD" text; English until the localization table arrives.
  _levelCaption = "BONUS";
  LevelCaptionChangedEvent.Invoke(_levelCaption);
}

void UIController::ShowTutorial() {
  if (IsHoldTutorialInAB()) return;
  SetPanelActive(_objects.tutorialPanel, true);
}

void UIController::HideTutorial() {
  if (IsHoldTutorialInAB()) return;
  SetPanelActive(_objects.tutorialPanel, false);
}

void UIController::ShowLevelUp(bool isTimeToShowResults) {
  SetPanelActive(_objects.gameOverPanel, false);
  SetPanelActive(_objects.levelUpPanel, true);
  SetActive(_objects.winTournamentPanel, isTimeToShowResults);
  SetActive(_objects.levelPassText, !isTimeToShowResults);
}

void UIController::ShowGameOver(bool isTimeToShowResults) {
  if (isTimeToShowResults) {
    SetPanelActive(_objects.levelUpPanel, false);
    SetPanelActive(_objects.gameOverPanel, true);
    SetActive(_objects.loseTournamentPanel, true);
    return;
  }
  StopCoroutine(_gameOverRoutine);
  _gameOverRoutine = StartCoroutine(ShowGameOverLater());
}

engine::Routine UIController::ShowGameOverLater() {
  co_await engine::WaitForSeconds{_gameOverPopupShowDelay};
  SetPanelActive(_objects.gameOverPanel, true);
}

void UIController::DisableAllPopups() {
  StopCoroutine(_gameOverRoutine);
  SetPanelActive(_objects.gameOverPanel, false);
  SetPanelActive(_objects.levelUpPanel, false);
}

void UIController::OnNextLevelBtnClick() {
  // Interstitials and the forced video join here with the advertising layer; until then advance at once.
  DisableAllPopups();
  NextLevelBtnClickedEvent.Invoke();
}

void UIController::OnReplayBtnClick() {
  DisableAllPopups();
  ReplayBtnClickedEvent.Invoke();
}

}  // namespace spire
