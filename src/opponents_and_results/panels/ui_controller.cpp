/*
 * Acts as the switchboard of the interface: other code asks for a level caption, progress value,
 * tutorial, result or popup, and this class turns the request into object activations and events.
 * Configure must come first, since it stores the references and wires the haptic toggle. Result
 * panels exist in two variants, and the cohort picks one at each use through small selector
 * methods. A delayed game-over display is the one pending action, and its handle is kept so that
 * it can be cancelled.
 */
#include "opponents_and_results/panels/ui_controller.h"

#include "foundation/ab_testing.h"
#include "meta/onboarding/tap_to_start_tutorial_controller.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/hud/bot_progress_group_value_setter.h"
#include "opponents_and_results/hud/level_progress_controller.h"
#include "opponents_and_results/hud/main_player_progress_handler.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "port/ads/rodiz_ht_panel.h"
#include "services/localization/localization.h"
#include "port/bridge/tj.h"
#include "race/feedback/vibration_manager.h"
#include "race/finish/level_complete_detector.h"

namespace spire {

namespace {
bool IsHoldTutorialInAB() { return ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb(); }
}  // namespace

void UIController::Configure(const Parts& parts) {
  // Values are matched by position, so a new or moved entry must keep the same order as the
  // members of the target.
  _objects = {parts.levelText,     parts.tutorialPanel, parts.levelUpPanel, parts.winTournamentPanel,
              parts.levelPassText, parts.gameOverPanel, parts.loseTournamentPanel, parts.replyBtn,
              parts.hapticBtn,     parts.mainMenu,      parts.settingsButton, parts.progress,
              parts.levelUpPanelWithLeaderboard, parts.winTournamentPanelWithLeaderboard,
              parts.levelPassTextWithLeaderboard};
  _gameOverPopupShowDelay = parts.gameOverPopupShowDelay;
  _playerLevelProgressController = parts.playerLevelProgressController;
  _singlePlayerProgressController = parts.singlePlayerProgressController;
  _botLevelProgressGroupSetter = parts.botLevelProgressGroupSetter;
  _matchmakingPanel = parts.matchmakingPanel;
  _tutorial = parts.tutorial;
  _chestPopup = parts.chestPopup;
  _hapticOn = parts.hapticOn;
  _hapticOff = parts.hapticOff;
  // Comes last because it needs the button and both icons stored above.
  InitHapticToggle();
}

bool UIController::IsHapticOn() { return VibrationManager::GetHapticEnabledFromStore(); }

// Reads the stored setting again, so it can be repeated whenever the setting may have changed
// elsewhere.
void UIController::RefreshHapticToggle() {
  engine::GameObject* button = _objects.hapticBtn.Get();
  engine::Toggle* toggle = button ? button->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) return;
  // Setting the toggle silently keeps a mere refresh from running the handler below, which would
  // report a state change and trigger an impact.
  toggle->SetIsOnWithoutNotify(IsHapticOn());
  ShowHapticIcons(toggle->isOn());
}

void UIController::InitHapticToggle() {
  engine::GameObject* button = _objects.hapticBtn.Get();
  engine::Toggle* toggle = button ? button->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) return;
  // The toggle takes its stored state before the handler is attached, so later calls of the
  // handler stand for real changes.
  RefreshHapticToggle();
  toggle->onValueChanged.Subscribe(this, [this](bool on) {
    ShowHapticIcons(on);
    VibrationManager::OnHapticStateChanged(on);
    VibrationManager::OnSoftImpact();
  });
}

void UIController::ShowHapticIcons(bool on) {
  SetActive(_hapticOn, on);
  SetActive(_hapticOff, !on);
}

void UIController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void UIController::SetPanelActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  engine::GameObject* o = panel.Get();
  // A request for the state a panel already has ends here, so the trace records transitions and
  // not repeated calls.
  if (!o || o->activeSelf() == active) return;
  o->SetActive(active);
  engine::Trace::Emit(active ? "panel.show" : "panel.hide", {{"name", engine::UI::PathOf(*o)}});
}

void UIController::SetLevelIndex(int levelNumber) {
  // The caption is kept as well as broadcast, so the latest text remains in this object after the
  // event.
  _levelCaption = std::string(LevelCaptionPrefix) + std::to_string(levelNumber);
  LevelCaptionChangedEvent.Invoke(_levelCaption);
}

void UIController::SetPlayerLevelProgress(float progress) {
  if (MainPlayerProgressHandler* bar = _playerLevelProgressController.Get()) bar->SetProgress(progress, false);
}

void UIController::SetBotLevelProgress(float progress) {
  // The value goes to index 0 of the group; other bots' bars are not touched from here.
  if (BotProgressGroupValueSetter* bars = _botLevelProgressGroupSetter.Get()) bars->SetProgress(0, progress, false);
}

void UIController::SetLevelIndexAsBonus() {
  _levelCaption = Localization::GetTranslation("BonusHUD");
  LevelCaptionChangedEvent.Invoke(_levelCaption);
}

void UIController::ShowTutorial() {
  // In these cohorts the tap tutorial is skipped altogether, and HideTutorial() applies the same
  // test to stay symmetrical.
  if (IsHoldTutorialInAB()) return;
  SetPanelActive(_objects.tutorialPanel, true);
  if (TapToStartTutorialController* tutorial = _tutorial.Get()) tutorial->SetEnabled(true);
  // Remembers that the native side was switched on, so that hiding can switch it off once.
  _tutorialShownSinceHidden = true;
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetHTState(true);
}

void UIController::HideTutorial() {
  if (!IsHoldTutorialInAB()) {
    SetPanelActive(_objects.tutorialPanel, false);
    if (TapToStartTutorialController* tutorial = _tutorial.Get()) tutorial->SetEnabled(false);
    // Without a preceding show the native state is left alone: a second hide in a row sends
    // nothing.
    if (RodizHTPanel* port = RodizHTPanel::Instance(); port && _tutorialShownSinceHidden) port->SetHTState(false);
    _tutorialShownSinceHidden = false;
  }
  // Stands outside the cohort test because hiding the tutorial also marks the level start, even
  // where no tutorial was shown.
  TJ::StartLevel();
}

// The cohort is checked on each call and a reference to the stored handle is returned, so showing
// and hiding must both go through this selector to reach the same variant.
const engine::Ref<engine::GameObject>& UIController::LevelUpPanelObject() const {
  return ABTesting::HasCohorts(ABCohort::FaceAndLeaderboard) ? _objects.levelUpPanelWithLeaderboard
                                                             : _objects.levelUpPanel;
}

const engine::Ref<engine::GameObject>& UIController::WinTournamentPanelObject() const {
  return ABTesting::HasCohorts(ABCohort::FaceAndLeaderboard) ? _objects.winTournamentPanelWithLeaderboard
                                                             : _objects.winTournamentPanel;
}

const engine::Ref<engine::GameObject>& UIController::LevelPassTextObject() const {
  return ABTesting::HasCohorts(ABCohort::FaceAndLeaderboard) ? _objects.levelPassTextWithLeaderboard
                                                             : _objects.levelPassText;
}

void UIController::ShowLevelUp(bool isTimeToShowResults) {
  SetPanelActive(_objects.gameOverPanel, false);
  SetPanelActive(LevelUpPanelObject(), true);
  // The tournament panel and the level-pass text are alternatives: exactly one of the two is asked
  // to be active.
  SetActive(WinTournamentPanelObject(), isTimeToShowResults);
  SetActive(LevelPassTextObject(), !isTimeToShowResults);
}

void UIController::ShowGameOver(bool isTimeToShowResults) {
  // Tournament results appear at once, with the level-up panel removed first; an ordinary loss
  // goes through the delayed path.
  if (isTimeToShowResults) {
    SetPanelActive(LevelUpPanelObject(), false);
    SetPanelActive(_objects.gameOverPanel, true);
    SetActive(_objects.loseTournamentPanel, true);
    return;
  }
  // A second loss report restarts the delay instead of leaving two coroutines to open the panel.
  StopCoroutine(_gameOverRoutine);
  _gameOverRoutine = StartCoroutine(ShowGameOverLater());
}

engine::Routine UIController::ShowGameOverLater() {
  // This wait follows game time, unlike the real-time waits inside the result panels, so slowed
  // time stretches it.
  co_await engine::WaitForSeconds{_gameOverPopupShowDelay};
  SetPanelActive(_objects.gameOverPanel, true);
}

void UIController::DisableAllPopups() {
  // The pending display is cancelled before the panels are hidden; otherwise the game-over panel
  // could open over the next level.
  StopCoroutine(_gameOverRoutine);
  SetPanelActive(_objects.gameOverPanel, false);
  SetPanelActive(LevelUpPanelObject(), false);
  if (MatchmakingPanelController* matchmaking = _matchmakingPanel.Get()) matchmaking->gameObject().SetActive(false);
  // The level's coin total goes with its panels, whether or not its gauge came up (a lost level, the
  // plain sub-panel): the next level's gauge counts that level's coins alone.
  GaugePanel::CoinsCount = 0.0f;
}

void UIController::ShowMatchmakingPanel() {
  if (MatchmakingPanelController* matchmaking = _matchmakingPanel.Get()) matchmaking->gameObject().SetActive(true);
}

void UIController::ShowChestPopup() {
  engine::Trace::Emit("chest_popup.show", {});
  SetPanelActive(_chestPopup, true);
  // The native strip gives way while the chest popup is open, and HideChestPopup() brings it back.
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(false, YUANSTYPE::DOWN);
}

void UIController::HideChestPopup() {
  SetPanelActive(_chestPopup, false);
  // The strip is requested unconditionally, even if the popup was already hidden, so call this
  // where the strip should be visible.
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(true, YUANSTYPE::DOWN);
}


}  // namespace spire
