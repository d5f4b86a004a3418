/*
 * Takes a race from waiting for a touch, through the run, to its decision and the next load.
 * Update polls for the touch and starts the race directly or by way of the matchmaking panel; the
 * level manager's events end it, and the UI's buttons reload a level and arm the touch check
 * again. Alongside goes one report record, opened at the start, fixed at the decision and written
 * when the level is left. Slow motion runs separately, in routines on real time.
 */
#include "race/flow/game_manager.h"

#include "foundation/math_utility.h"
#include "foundation/pointer_helper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "opponents_and_results/tournament/name_holder_controller.h"
#include "opponents_and_results/tournament/tournament_data.h"
#include "platform/core/run_report.h"
#include "platform/core/trace.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "race/camera/camera_follower.h"
#include "race/feedback/damage_screen.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/fever/water.h"
#include "race/lane/zone.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

namespace {
void EmitLevelTrace(const char* kind, int levelIndex) { engine::Trace::Emit(kind, {{"level", levelIndex}}); }
}  // namespace

void GameManager::Awake() { Singleton::Awake(); }

void GameManager::SetWater(Water* water) { _water = water; }

// Subscribes before the first LoadLevel, so that events raised while it loads are not missed.
void GameManager::Start() {
  _uiController = UIController::Instance();
  _levelManager = LevelManager::Instance();
  UIController* ui = _uiController.Get();
  LevelManager* levels = _levelManager.Get();
  if (ui) {
    _subscriptions.push_back(ui->NextLevelBtnClickedEvent.Subscribe([this] { OnLoadNextLevel(); }));
    _subscriptions.push_back(ui->ReplayBtnClickedEvent.Subscribe([this] { OnReplay(); }));
  }
  if (levels) {
    _subscriptions.push_back(levels->LevelPlayerProgressUpdateEvent.Subscribe([this](float p) {
      if (UIController* u = _uiController.Get()) u->SetPlayerLevelProgress(p);
    }));
    _subscriptions.push_back(levels->LevelBotProgressUpdateEvent.Subscribe([this](float p) {
      if (UIController* u = _uiController.Get()) u->SetBotLevelProgress(p);
    }));
    _subscriptions.push_back(levels->LevelUpEvent.Subscribe([this](int next) { OnLevelUp(next); }));
    _subscriptions.push_back(levels->LevelFailedEvent.Subscribe([this] { OnGameOver(); }));
    levels->LoadLevel(levels->CurrentLevelIndex());
  }
  if (ui) ui->ShowTutorial();
  ShowMatchmakingWhenNotDue();
  UpdateLevelNumber();
}

// Without a match due the panel only reports the stored opponent and closes itself.
void GameManager::ShowMatchmakingWhenNotDue() {
  if (TournamentData::IsTimeForMatchmaking()) return;
  if (UIController* ui = _uiController.Get()) ui->ShowMatchmakingPanel();
}

int GameManager::CurrentLevelIndex() const {
  LevelManager* levels = _levelManager.Get();
  return levels ? levels->CurrentLevelIndex() : 0;
}

// Update asks again each frame while the check is armed, so a refusal here only delays the start.
// A missing camera does not block it, but a present one must have come near its target.
bool GameManager::IsFirstTouchAllowed() const {
  if (!engine::Input::GetMouseButton(0)) return false;
  if (PointerHelper::IsPointerOverUIObject()) return false;
  if (!NoInternetManager::ShouldContinueGame()) return false;
  CameraFollower* camera = CameraFollower::Instance();
  if (camera && !camera->IsNearTarget()) return false;
  return true;
}

void GameManager::Update() {
  if (!_firstTouchCheckEnabled || !IsFirstTouchAllowed()) return;
  // Cleared before anything opens, so one touch starts one race; OnReplay and OnLoadNextLevel set
  // it again.
  _firstTouchCheckEnabled = false;
  UIController* ui = _uiController.Get();
  MatchmakingPanelController* matchmaking = ui ? ui->GetMatchmakingPanel() : nullptr;
  if (!TournamentData::IsTimeForMatchmaking() || !matchmaking) {
    StartGame();
    return;
  }
  // When a match is due the touch opens the panel and the race starts when it hides.
  if (!_isGameStartedOnce) {
    // Repeating this for a later match would leave two handlers, and one hide would then start the
    // race twice.
    _subscriptions.push_back(matchmaking->HideEvent.Subscribe([this] { StartGame(); }));
    _isGameStartedOnce = true;
  }
  ui->ShowMatchmakingPanel();
}

void GameManager::StartGame() {
  OnGameStart();
  if (UIController* ui = _uiController.Get()) ui->HideTutorial();
}

// The record opens before LevelStartEvent, so the throw count is already listening when
// subscribers react to the start.
void GameManager::OnGameStart() {
  _isGameStarted = true;
  LevelManager* levels = _levelManager.Get();
  if (UIController* ui = _uiController.Get()) {
    ui->HideHapticBtn();
    if (!levels || !levels->IsCurrentLevelBonus()) ui->ShowReplyBtn();
    ui->HideMainMenu();
    ui->HideSettingsButton();
  }
  if (NameHolderController* names = NameHolderController::Instance()) names->FadeOut();
  EmitLevelTrace("level.start", CurrentLevelIndex());
  StartRunRecord();
  LevelStartEvent.Invoke(CurrentLevelIndex());
}

void GameManager::OnLevelUp(int) {
  _isGameStarted = false;
  if (UIController* ui = _uiController.Get()) ui->ShowLevelUp(TournamentData::IsTimeToShowTournamentResults());
  // The in-memory index still names the level just completed.
  EmitLevelTrace("level.complete", CurrentLevelIndex());
  DecideRunRecord("won");
  LevelCompletedEvent.Invoke(CurrentLevelIndex());
}

void GameManager::OnGameOver() {
  _isGameStarted = false;
  if (UIController* ui = _uiController.Get()) ui->ShowGameOver(TournamentData::IsTimeToShowTournamentResults());
  EmitLevelTrace("level.fail", CurrentLevelIndex());
  DecideRunRecord("lost");
  LevelFailEvent.Invoke(CurrentLevelIndex());
}

// Can interrupt a running race, hence the cleared flag. LeaveLevel and LevelRestartEvent come
// before LoadLevel, so both still work on the old level.
void GameManager::OnReplay() {
  _isGameStarted = false;
  LeaveLevel();
  LevelRestartEvent.Invoke(CurrentLevelIndex());
  if (LevelManager* levels = _levelManager.Get()) levels->LoadLevel(levels->CurrentLevelIndex());
  if (UIController* ui = _uiController.Get()) ui->ShowTutorial();
  ShowMatchmakingWhenNotDue();
  UpdateLevelNumber();
  _firstTouchCheckEnabled = true;
}

void GameManager::OnLoadNextLevel() {
  LeaveLevel();
  if (LevelManager* levels = _levelManager.Get()) levels->LoadNextLevel();
  if (UIController* ui = _uiController.Get()) ui->ShowTutorial();
  ShowMatchmakingWhenNotDue();
  UpdateLevelNumber();
  _firstTouchCheckEnabled = true;
}

// Keeps the starting balance, from which WriteRunRecord takes the gain. Without a player lane the
// throw count stays at zero.
void GameManager::StartRunRecord() {
  _raceStartTime = engine::Time::time;
  _knivesThrown = 0;
  _coinsAtStart = ScoreGroupUIController::Balance();
  LevelManager* levels = _levelManager.Get();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* yours = environment ? environment->YourZone() : nullptr;
  // The lane's first knife sticks by itself at load; only the player's throws count.
  _knifeThrowSubscription = yours ? yours->KnifeThrowEvent.Subscribe([this] { ++_knivesThrown; }) : engine::Subscription{};
}

// Throws, duration and level are fixed here, while the coin gain stays open until WriteRunRecord.
// Only the pointer to the result is kept, so callers must pass text that outlives the record, as
// the two literals do.
void GameManager::DecideRunRecord(const char* result) {
  _knifeThrowSubscription.Unsubscribe();
  _decidedResult = result;
  _decidedDuration = engine::Time::time - _raceStartTime;
  _decidedLevel = CurrentLevelIndex();
}

// Coins still in the air were earned in the level being left: they land before its row is written.
void GameManager::LeaveLevel() {
  if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->LandCoins();
  WriteRunRecord();
}

void GameManager::WriteRunRecord() {
  // A race abandoned by replay before its decision leaves no row.
  if (!_decidedResult) return;
  // A balance going from 100 to 112.5 gives 12.5, reported as 12, because halves go to the even
  // neighbour.
  engine::RunReport::AddLevel(_decidedLevel, _decidedResult, _decidedDuration, _knivesThrown,
                              MathUtility::RoundHalfToEven(ScoreGroupUIController::Balance() - _coinsAtStart));
  // Marks the row as written, so leaving again, for example when the manager is destroyed after a
  // reload, adds no second row.
  _decidedResult = nullptr;
}

// A run that ends on a result panel still reports the level.
void GameManager::OnDestroySpecific() { LeaveLevel(); }

void GameManager::UpdateLevelNumber() { StartCoroutine(LevelNumberRefresh()); }

// Both references are fetched after the wait, since either object may be gone by the end of the
// frame; the caption is then left alone.
engine::Routine GameManager::LevelNumberRefresh() {
  co_await engine::WaitForEndOfFrame{};
  UIController* ui = _uiController.Get();
  LevelManager* levels = _levelManager.Get();
  if (!ui || !levels) co_return;
  if (levels->IsCurrentLevelBonus())
    ui->SetLevelIndexAsBonus();
  else
    ui->SetLevelIndex(levels->CurrentLevel());
}

// Only one tween may write the time scale at once. Stopping the earlier one also drops its
// callback if that has not run, and the new one begins from whatever scale was reached.
void GameManager::StartSlowMotion(float targetScale, float slowDownDuration, std::function<void()> callback) {
  StopCoroutine(_timeScaleTween);
  _timeScaleTween = StartCoroutine(TweenTimeScale(targetScale, slowDownDuration, std::move(callback)));
}

void GameManager::StopSlowMotion(float speedUpDuration) {
  StopCoroutine(_timeScaleTween);
  _timeScaleTween = StartCoroutine(TweenTimeScale(1.0f, speedUpDuration, nullptr));
}

// Going from 1 to 0.25, the physics step goes from 0.02 to 0.25 * 0.02 = 0.005; halfway the scale
// is 0.625 and the step 0.0125. Moving both together keeps the number of physics steps per real
// second steady.
engine::Routine GameManager::TweenTimeScale(float targetScale, float duration, std::function<void()> callback) {
  // Runs on real time: the time scale it changes must not slow it down.
  const float startScale = engine::Time::timeScale;
  const float startStep = engine::Time::fixedDeltaTime;
  const float targetStep = targetScale * BasePhysicsStep;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime;
    float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    engine::Time::timeScale = startScale + (targetScale - startScale) * t;
    engine::Time::fixedDeltaTime = startStep + (targetStep - startStep) * t;
  }
  // Lands on the exact targets, and is the only assignment when the duration is zero or less, as
  // the loop is then skipped.
  engine::Time::timeScale = targetScale;
  engine::Time::fixedDeltaTime = targetStep;
  if (callback) callback();
}

// Stops an effect in progress, whose pending StopSlowMotion would otherwise cut the new one short.
void GameManager::DoSlowMotionEffect(bool useDamageScreen) {
  StopCoroutine(_slowMotionEffect);
  _slowMotionEffect = StartCoroutine(SlowMotionEffect(useDamageScreen));
}

engine::Routine GameManager::SlowMotionEffect(bool useDamageScreen) {
  StartSlowMotion(0.25f, 0.25f, [useDamageScreen] {
    if (!useDamageScreen) return;
    if (DamageScreen* damageScreen = DamageScreen::Instance()) damageScreen->Show();
  });
  // The wait starts along with the slow-down, so about 1.5 s are spent at quarter speed before the
  // 0.25 s return. Scaled time would stretch the wait as the scale drops.
  co_await engine::WaitForSecondsRealtime{1.75f};
  StopSlowMotion(0.25f);
}

}  // namespace spire
