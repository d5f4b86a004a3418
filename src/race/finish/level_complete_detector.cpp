/*
 * Decides how a level ends for the player. Init ties the detector to a level's two lanes; their
 * finish events then record entry times, which give the race order. A player's finish without a
 * bonus stage is settled at once, and one with a stage leaves the outcome to the stage's end.
 * _isGameOver closes the level after the first outcome, while Update goes on publishing both
 * lanes' progress.
 */
#include "race/finish/level_complete_detector.h"

#include "opponents_and_results/tournament/tournament_data.h"
#include "foundation/ab_testing.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_chest_rv_panel.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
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
  // Old subscriptions go before new ones are made, so finishes and stages of the previous level
  // cannot settle this one.
  _playerFinish.Unsubscribe();
  _opponentFinish.Unsubscribe();
  _endGameBlocksEnd.Unsubscribe();
  _endGameKnivesEnd.Unsubscribe();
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
  // Strictly earlier: with equal times, such as 12.5 and 12.5, neither side is first, and
  // OnFinishEntered then gives the player the win.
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
  // With the ground at 2, the finish at 12 and the last used knife at 7, the result is 5 / 10 =
  // 0.5. Nothing clamps it, so a knife below the ground gives a negative value.
  return span != 0.0f ? (last->transform().position().y - groundHeight) / span : 0.0f;
}

void LevelCompleteDetector::OnFinishEntered(bool endGameCreated) {
  GameManager* game = GameManager::Instance();
  // Entries before the start or after the outcome are dropped and store no time.
  if (_isGameOver || !game || !game->IsGameStarted()) return;
  if (UIController* ui = UIController::Instance()) {
    ui->HideReplyBtn();
    ui->HideProgress();
    ui->HideLevelText();
  }
  // Stored before the comparison below, which would otherwise call the opponent first whenever it
  // has an entry time.
  _playerEnterFinishTime = engine::Time::time;
  // A bonus stage decides the win itself when it ends.
  if (endGameCreated) {
    FollowEndGame();
    return;
  }
  if (IsOpponentEnteredFinishFirst())
    OnLose();
  else
    OnWin(LevelWinType::FirstPlace);
}

// The disc's knife stock ends it; the multiplier tower is ended by the lane control's budget check.
void LevelCompleteDetector::FollowEndGame() {
  Zone* yours = _yourZone.Get();
  Finish* finish = yours ? yours->GetFinish() : nullptr;
  if (EndGameZoneV3* disc = finish ? finish->GetEndGameZoneV3() : nullptr) {
    _endGameKnivesEnd = disc->NoKnivesEvent.Subscribe([this] { OnWin(LevelWinType::FirstPlace); });
    return;
  }
  EndGameZone* stage = finish ? finish->GetEndGameZone() : nullptr;
  if (!stage) return;
  // Two events can end this stage: no blocks left wins with the chest, and no knives left goes on
  // to OnEndGameKnivesEnd.
  if (EndGameBlocks* blocks = stage->Blocks())
    _endGameBlocksEnd = blocks->NoMoreBlocksEvent.Subscribe([this] { OnWin(LevelWinType::FirstPlaceWithChest); });
  if (EndGameKnives* knives = stage->Knives())
    _endGameKnivesEnd = knives->NoMoreKnivesEvent.Subscribe([this] { OnEndGameKnivesEnd(); });
}

// Out of knives with blocks left: the chest is lost, unless the rewarded offer opens it.
void LevelCompleteDetector::OnEndGameKnivesEnd() {
  Zone* yours = _yourZone.Get();
  Finish* finish = yours ? yours->GetFinish() : nullptr;
  EndGameZone* stage = finish ? finish->GetEndGameZone() : nullptr;
  EndGameBlocks* blocks = stage ? stage->Blocks() : nullptr;
  // With no blocks left the blocks event decides, so this path must not settle a win without the
  // chest.
  if (!blocks || blocks->BlocksCount() == 0) return;
  if (ABTesting::HasCohorts(ABCohort::NoAds))
    OnWin(LevelWinType::FirstPlace);
  else
    StartCoroutine(ShowChestLostLater());
}

// The offer decides the level; a scene without it wins the level as the offer's close button would.
engine::Routine LevelCompleteDetector::ShowChestLostLater() {
  co_await engine::WaitForSecondsRealtime{ChestLostPopupDelay};
  // The level may have been decided during the delay, and the offer must not open over a finished
  // level.
  if (_isGameOver) co_return;
  if (EndGameChestRVPanel* offer = EndGameChestRVPanel::Instance())
    offer->Show();
  else
    OnWin(LevelWinType::FirstPlace);
}

void LevelCompleteDetector::OnWin(LevelWinType type) {
  if (_isGameOver) return;
  // The flag is set first, so a listener that leads back here finds the level closed. The result
  // is saved before the event, so it is in place when listeners run.
  _isGameOver = true;
  TournamentData::SaveYourNextResult(type);
  LevelCompletedEvent.Invoke();
}

void LevelCompleteDetector::OnLose() {
  GameManager* game = GameManager::Instance();
  // Unlike a win, a loss needs a started game and saves no result here.
  if (_isGameOver || !game || !game->IsGameStarted()) return;
  _isGameOver = true;
  LevelFailedEvent.Invoke();
}

}  // namespace spire
