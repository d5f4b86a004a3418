#include "race/finish/level_complete_detector.h"

#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/feedback/damage_screen.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"

namespace spire {

void LevelCompleteDetector::Init(LevelEnvironment* environment) {
  _playerEnterFinishTime.reset();
  _opponentEnterFinishTime.reset();
  _isGameOver = false;
  if (DamageScreen* damageScreen = DamageScreen::Instance()) damageScreen->Hide();
  _playerFinish.Unsubscribe();
  _opponentFinish.Unsubscribe();
  _yourZone = environment ? environment->YourZone() : nullptr;
  _firstBotZone = environment ? environment->OpponentZone() : nullptr;
  if (Zone* yours = _yourZone.Get())
    if (Finish* finish = yours->GetFinish())
      _playerFinish = finish->EnterEvent.Subscribe([this](bool created) { OnFinishEntered(created); });
  if (Zone* bot = _firstBotZone.Get())
    if (Finish* finish = bot->GetFinish())
      _opponentFinish = finish->EnterEvent.Subscribe([this](bool) {
        if (!_opponentEnterFinishTime) _opponentEnterFinishTime = engine::Time::time;
      });
  if (UIController* ui = UIController::Instance()) {
    ui->ShowMainMenu();
    ui->ShowSettingsButton();
    ui->HideReplyBtn();
    ui->ShowHapticBtn();
  }
}

bool LevelCompleteDetector::IsOpponentEnteredFinishFirst() const {
  return _opponentEnterFinishTime && (!_playerEnterFinishTime || *_opponentEnterFinishTime < *_playerEnterFinishTime);
}

bool LevelCompleteDetector::IsPlayerEnteredFinishFirst() const {
  if (_playerEnterFinishTime && _opponentEnterFinishTime) return *_playerEnterFinishTime < *_opponentEnterFinishTime;
  return _playerEnterFinishTime.has_value();
}

void LevelCompleteDetector::Update() {
  if (engine::Time::frameCount % 4 != 0) return;
  if (Zone* yours = _yourZone.Get()) LevelPlayerProgressUpdateEvent.Invoke(GetZoneProgress(yours));
  if (Zone* bot = _firstBotZone.Get()) LevelBotProgressUpdateEvent.Invoke(GetZoneProgress(bot));
}

float LevelCompleteDetector::GetZoneProgress(Zone* zone) const {
  if (!zone) return 0.0f;
  Finish* finish = zone->GetFinish();
  if (finish && finish->Entered()) return 1.0f;
  Knives* knives = zone->GetKnives();
  Knife* last = knives ? knives->LastUsed() : nullptr;
  engine::GameObject* ground = zone->GetGround();
  if (!last || !finish || !ground) return 0.0f;
  float groundHeight = ground->transform().position().y;
  float span = finish->transform().position().y - groundHeight;
  return span != 0.0f ? (last->transform().position().y - groundHeight) / span : 0.0f;
}

void LevelCompleteDetector::OnFinishEntered(bool endGameCreated) {
  GameManager* game = GameManager::Instance();
  if (_isGameOver || !game || !game->IsGameStarted()) return;
  if (UIController* ui = UIController::Instance()) {
    ui->HideReplyBtn();
    ui->HideProgress();
    ui->HideLevelText();
  }
  _playerEnterFinishTime = engine::Time::time;
  // Bonus stages decide the win themselves when they end; none is built until they exist.
  if (endGameCreated) return;
  if (IsOpponentEnteredFinishFirst())
    OnLose();
  else
    OnWin(LevelWinType::FirstPlace);
}

void LevelCompleteDetector::OnWin(LevelWinType) {
  if (_isGameOver) return;
  _isGameOver = true;
  LevelCompletedEvent.Invoke();
}

void LevelCompleteDetector::OnLose() {
  GameManager* game = GameManager::Instance();
  if (_isGameOver || !game || !game->IsGameStarted()) return;
  _isGameOver = true;
  LevelFailedEvent.Invoke();
}

}  // namespace spire
