/*
 * Drives a menu button from stored unlock keys and from the state of the other screens. Configure
 * wires the parts, Start marks the current screen's button, and OnEnable starts a periodic check
 * that raises the marker, refreshes the lock icon and may start an onboarding step. A press passes
 * the lock test and the same-screen test before it reaches the ad manager or loads directly. The
 * marker's animations share one scale, so the running ones are killed before another starts.
 */
#include "meta/menu/menu_btn_view_controller.h"

#include "foundation/ab_testing.h"
#include "meta/expo/expo_sculptures.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/knives/knives_helper.h"
#include "meta/menu/menu_blocker.h"
#include "meta/onboarding/onboarding.h"
#include "meta/workshop/statues_helper.h"
#include "meta/workshop/workshop_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "port/ads/rodiz_ht_panel.h"
#include "race/feedback/wrong_action_message.h"
#include "services/ads/ads_manager.h"

namespace spire {

using engine::PlayerPrefs;
using engine::Vector3;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void TellPortMainGameCurrent(bool current) {
  if (RodizHTPanel* panel = RodizHTPanel::Instance()) panel->SetHTState(current);
}
}  // namespace

std::string MenuBtnViewController::UnlockKey(MenuButtonType type) {
  return std::string(UnlockKeyPrefix) + MenuButtonTypeName(type);
}

void MenuBtnViewController::UnlockMenuButton(MenuButtonType type) {
  // The main game needs no key because IsMenuButtonLocked exempts it.
  if (type == MenuButtonType::MainGame) return;
  PlayerPrefs::SetInt(UnlockKey(type), 1);
  PlayerPrefs::Save();
}

bool MenuBtnViewController::IsMenuButtonLocked(MenuButtonType type) {
  // Only the key's presence counts; the stored number is not read.
  return type != MenuButtonType::MainGame && !PlayerPrefs::HasKey(UnlockKey(type));
}

void MenuBtnViewController::LoadSceneInternal(int sceneIndex) { engine::SceneManager::LoadScene(sceneIndex); }

MenuButtonType MenuBtnViewController::CurrentType(int sceneIndex) {
  switch (sceneIndex) {
    case MainSceneBuildIndex:
      return MenuButtonType::MainGame;
    case WorkshopSceneBuildIndex:
      return MenuButtonType::Workshop;
    case ExpoSceneBuildIndex:
      return MenuButtonType::Expo;
    default:
      // Scenes 2 and 5 belong here, but so does any unknown index, -1 included, so callers must
      // check the range first as Start does.
      return MenuButtonType::Knives;
  }
}

int MenuBtnViewController::TargetScene(MenuButtonType type) {
  switch (type) {
    case MenuButtonType::Knives:
      return KnivesSceneBuildIndex;
    case MenuButtonType::MainGame:
      return MainSceneBuildIndex;
    case MenuButtonType::Workshop:
      return WorkshopSceneBuildIndex;
    case MenuButtonType::Expo:
      return ExpoSceneBuildIndex;
  }
  return MainSceneBuildIndex;
}

bool MenuBtnViewController::IsLocked() const {
  return IsMenuButtonLocked(_buttonType) || !engine::SceneManager::IsRegistered(TargetScene(_buttonType));
}

void MenuBtnViewController::Configure(const Parts& parts) {
  _buttonType = parts.buttonType;
  _button = parts.button;
  _arrow = parts.arrow;
  _outline = parts.outline;
  _icon = parts.icon;
  _lockedSprite = parts.lockedSprite;
  _unlockedSprite = parts.unlockedSprite;
  _importantSign = parts.importantSign;
  _btnActiveBg = parts.btnActiveBg;
  _blocker = parts.blocker;
  _customUpdateDeltaTime = parts.customUpdateDeltaTime;
  if (engine::Button* button = _button.Get())
    button->onClick.Subscribe(this, [this] {
      ClickEvent.Invoke();
      OnClick();
    });
  // The marker is hidden by zero scale and not by deactivation, so showing it is only a matter of
  // scaling it up.
  if (engine::GameObject* sign = _importantSign.Get()) sign->transform().SetLocalScale(Vector3::zero());
  SetActive(_btnActiveBg, false);
  SetActive(_arrow, false);
  UpdateIcon();
}

int MenuBtnViewController::CurrentSceneIndex() const {
  // The scene that holds this button decides, with -1 when it has none.
  engine::Scene* scene = gameObject().scene();
  return scene ? scene->buildIndex() : -1;
}

void MenuBtnViewController::OnClick() {
  if (IsLocked()) {
    if (WrongActionMessage* message = WrongActionMessage::Instance()) {
      if (_buttonType == MenuButtonType::Expo)
        message->ShowMenuExpoLocked();
      else
        message->ShowMenuKnivesAndWorkshopLocked();
    }
    return;
  }
  const int current = CurrentSceneIndex();
  // The collection and its preview both count as the knives' own screen, so a press on either does
  // nothing. Main game and workshop presses have no such test and load their scene again.
  if (_buttonType == MenuButtonType::Knives && (current == KnivesSceneBuildIndex || current == KnifePreviewSceneBuildIndex))
    return;
  if (_buttonType == MenuButtonType::Expo && current == ExpoSceneBuildIndex) return;
  // The load callback copies this number and nothing else, so it does not depend on this button
  // still existing when the ad manager runs it.
  const int target = TargetScene(_buttonType);
  // The idle-ad manager comes with the advertising policy's idle timer; until a scene has one there is
  // nothing to resume.
  auto load = [target] { LoadSceneInternal(target); };
  const bool leavingMetaScreen = current == WorkshopSceneBuildIndex || current == ExpoSceneBuildIndex;
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  // Players in the lower-frequency cohort skip the ad only when leaving scene 3 or 4; from the
  // main game or the knives they still go through the ad manager.
  if (!ads || (ABTesting::HasCohorts(ABCohort::LowerAdFrequency) && leavingMetaScreen))
    load();
  else
    ads->ShowInterstitial(load);
}

void MenuBtnViewController::Start() {
  const int current = CurrentSceneIndex();
  // The range test must come before CurrentType, which would otherwise report a scene index of -1
  // as the knives' screen and enlarge that button.
  if (current >= MainSceneBuildIndex && current <= KnifePreviewSceneBuildIndex && CurrentType(current) == _buttonType) {
    transform().SetLocalScale(transform().localScale() * 1.25f);
    SetActive(_btnActiveBg, true);
  }
  const bool mainGameCurrent = current == MainSceneBuildIndex;
  // The remembered flag is static, so of all the buttons in a scene only the first to see a change
  // tells the port panel.
  if (mainGameCurrent != _isMainGameCurrent) {
    _isMainGameCurrent = mainGameCurrent;
    TellPortMainGameCurrent(mainGameCurrent);
  }
}

void MenuBtnViewController::OnEnable() {
  // With all three features locked the menu is hidden and neither the periodic check nor
  // onboarding starts. Unlocking one later does not start them by itself; the button has to be
  // enabled again.
  if (IsMenuButtonLocked(MenuButtonType::Knives) && IsMenuButtonLocked(MenuButtonType::Workshop) &&
      IsMenuButtonLocked(MenuButtonType::Expo)) {
    if (!_isHt) {
      _isHt = true;
      TellPortMainGameCurrent(true);
    }
    if (UIController* ui = UIController::Instance()) ui->HideMainMenu();
    return;
  }
  _customUpdate = StartCoroutine(CustomUpdate());
  StartOnboardingOnShow();
}

void MenuBtnViewController::OnDisable() {
  StopCoroutine(_customUpdate);
  _customUpdate = {};
  // Cleared so that the next enabling with everything locked tells the port panel once more.
  _isHt = false;
}

// The tweens act on the marker's transform and the completion callback holds this object, so none
// may outlive it.
void MenuBtnViewController::OnDestroy() { KillSignTweens(); }

engine::Routine MenuBtnViewController::CustomUpdate() {
  while (true) {
    UpdateSign();
    UpdateIcon();
    // Runs whatever this button's type is; the step's own guards decide whether it starts.
    StartExpoButtonStep();
    co_await engine::WaitForSeconds{_customUpdateDeltaTime};
  }
}

bool MenuBtnViewController::HasNewContent() const {
  switch (_buttonType) {
    case MenuButtonType::Knives:
      return PlayerPrefs::HasKey(KnivesHelper::UnseenKnfeExistsKey);
    case MenuButtonType::Workshop: {
      const bool carvedRockWaits = !IsWorkshopOpen() && WorkshopController::IsReady();
      // Asking about new content has a side effect here: a finished rock also tries to start
      // onboarding step 3. UpdateSign stops asking once the marker is up.
      if (carvedRockWaits) StartReadyRockStepFromMarker();
      return carvedRockWaits || StatuesHelper::HasUnseenRawSculpture();
    }
    case MenuButtonType::Expo:
      // Inside the workshop the exhibition's marker waits until the ready popup has been used;
      // inside the exhibition it is never raised by this check.
      return (StatuesHelper::HasUnseenReadyStatue() || StatueCoinsGenerator::IsAllGeneratorsIdle()) && !IsExpoOpen() && (!IsWorkshopOpen() || WorkshopController::IsReadyPopupUsed());
    case MenuButtonType::MainGame:
      return false;
  }
  return false;
}

void MenuBtnViewController::UpdateSign() {
  // The periodic check only raises the marker; taking it down is left to the two hide methods.
  if (_signShown || IsLocked()) return;
  if (HasNewContent()) ShowImportantSign();
}

// The steps point at the workshop button and wait for a press that loads the workshop; without a
// registered workshop screen that press would leave the player under the shade, so they wait for it.
void MenuBtnViewController::StartOnboardingOnShow() const {
  Onboarding* onboarding = Onboarding::Instance();
  if (!onboarding || IsWorkshopOpen() || IsMatchmakingRunning()) return;
  if (!engine::SceneManager::IsRegistered(WorkshopSceneBuildIndex)) return;
  const int last = Onboarding::LastCompletedStep();
  const bool unlocked = PlayerPrefs::HasKey(UnlockKey(_buttonType));
  // The order of the cases matters. With no step completed and this button's key present, step 1
  // wins even if a rock is ready; without the key, the same player gets step 3. With step 1 or 2
  // completed, a ready rock leads to step 3 whether or not the key is there.
  if (last <= 0 && unlocked)
    onboarding->StartStep(OnboardingStepType::_1_IntroduceWorkshopMenuButton);
  else if (last == 5 && StatuesHelper::HasUnseenRawSculpture() && unlocked)
    onboarding->StartStep(OnboardingStepType::_6_IntroduceWorkshopMenuButton);
  else if (last <= 2 && WorkshopController::IsReady())
    onboarding->StartStep(OnboardingStepType::_3_IntroduceReadyWorkshopMenuButton);
}

void MenuBtnViewController::StartReadyRockStepFromMarker() const {
  Onboarding* onboarding = Onboarding::Instance();
  UIController* ui = UIController::Instance();
  // Unlike the check on show, this one also requires the matchmaking panel to exist, so the step
  // cannot start from a marker in a scene without it.
  if (!onboarding || Onboarding::LastCompletedStep() > 2 || !ui || !ui->HasMatchmakingPanel() || IsMatchmakingRunning())
    return;
  if (!engine::SceneManager::IsRegistered(WorkshopSceneBuildIndex)) return;
  onboarding->StartStep(OnboardingStepType::_3_IntroduceReadyWorkshopMenuButton);
}

void MenuBtnViewController::StartExpoButtonStep() const {
  Onboarding* onboarding = Onboarding::Instance();
  // This is called several times a second at the default interval, so a running step or a
  // completed step 4 ends it before the statues are looked up.
  if (!onboarding || onboarding->IsNowWorking() || Onboarding::LastCompletedStep() > 3) return;
  if (IsWorkshopOpen() && !WorkshopController::IsReadyPopupUsed()) return;
  if (StatuesHelper::ReadyStatuesIndeces().empty()) return;
  if (!engine::SceneManager::IsRegistered(ExpoSceneBuildIndex)) return;
  onboarding->StartStep(OnboardingStepType::_4_IntroduceExpoMenuButton);
}

// The workshop's and the exhibition's managers live only in their scenes.
bool MenuBtnViewController::IsWorkshopOpen() { return WorkshopController::Instance() != nullptr; }
bool MenuBtnViewController::IsExpoOpen() { return ExpoSculptures::Instance() != nullptr; }

bool MenuBtnViewController::IsMatchmakingRunning() {
  UIController* ui = UIController::Instance();
  MatchmakingPanelController* panel = ui ? ui->GetMatchmakingPanel() : nullptr;
  // Without a UI controller or a panel, matchmaking counts as not running.
  return panel && panel->IsMatching();
}

void MenuBtnViewController::UpdateIcon() {
  const bool locked = IsLocked();
  SetActive(_lockedSprite, locked);
  SetActive(_unlockedSprite, !locked);
}

void MenuBtnViewController::ShowArrow() { SetActive(_arrow, true); }
void MenuBtnViewController::HideArrow() { SetActive(_arrow, false); }

void MenuBtnViewController::Highlight() {
  engine::Canvas* canvas = _highlightCanvas.Get();
  // The canvas is added on the first highlight and kept; StopHighlighting only drops the sorting
  // override, so later highlights reuse it.
  if (!canvas) {
    canvas = gameObject().AddComponent<engine::Canvas>();
    _highlightCanvas = canvas;
  }
  canvas->overrideSorting = true;
  canvas->sortingOrder = 99;
}

void MenuBtnViewController::StopHighlighting() {
  if (engine::Canvas* canvas = _highlightCanvas.Get()) canvas->overrideSorting = false;
}

void MenuBtnViewController::KillSignTweens() {
  _showSequence.Kill();
  _hideSequence.Kill();
}

void MenuBtnViewController::ShowImportantSign() {
  MenuBlocker* blocker = _blocker.Get();
  engine::GameObject* sign = _importantSign.Get();
  // Leaving here keeps _signShown false, so the periodic check tries again once the shade is gone.
  if ((blocker && blocker->IsBlocked()) || !sign) return;
  KillSignTweens();
  _signShown = true;
  engine::Transform& t = sign->transform();
  engine::Sequence pulse = engine::DOTween::Sequence();
  pulse.AppendInterval(2.0f).Append(engine::DOScale(t, 1.25f, 0.25f)).Append(engine::DOScale(t, 1.0f, 0.25f));
  pulse.SetLoops(-1).SetTarget(&gameObject());
  // Held back until the entrance ends, or both would drive the same scale. The entrance takes 0.5
  // seconds, then each pulse cycle waits 2 seconds and beats for 0.5.
  pulse.Pause();
  _showSequence = engine::DOTween::Sequence();
  _showSequence.Append(engine::DOScale(t, 1.2f, 0.2f)).Append(engine::DOScale(t, 1.0f, 0.3f));
  _showSequence.SetTarget(&gameObject());
  _showSequence.OnComplete([this, pulse]() mutable {
    pulse.Play();
    // Handing the pulse over lets KillSignTweens reach it; until now only this callback held it.
    _showSequence = pulse;
  });
}

void MenuBtnViewController::HideImportantSign() {
  engine::GameObject* sign = _importantSign.Get();
  if (!sign) return;
  KillSignTweens();
  // Cleared before the 0.4 second exit ends, so a check in that time may show the marker again if
  // content still waits; showing it kills the exit first.
  _signShown = false;
  engine::Transform& t = sign->transform();
  engine::Sequence hide = engine::DOTween::Sequence();
  hide.Append(engine::DOScale(t, 1.2f, 0.3f)).Append(engine::DOScale(t, 0.0f, 0.1f));
  hide.SetTarget(&gameObject());
  _hideSequence = hide;
}

void MenuBtnViewController::HideImportantSignImmediately() {
  // The kill above has to come first, or a running tween would scale the marker back up.
  KillSignTweens();
  _signShown = false;
  if (engine::GameObject* sign = _importantSign.Get()) sign->transform().SetLocalScale(Vector3::zero());
}

}  // namespace spire
