/*
 * Hands out a limited number of knives one at a time and plays the closing sequence once they are
 * used up. Start finds the zone, asks for the first knife and keeps the count hidden for a moment.
 * After that, CreateNew either builds the next knife or, the first time none is left, starts
 * EndStock. That coroutine reaches the blocks and balls through the zone, so the zone has to be
 * found before the first CreateNew.
 */
#include "opponents_and_results/end_game/end_game_knives.h"

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_texts.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"

namespace spire {

namespace {
void SetShown(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
}  // namespace

void EndGameKnives::Configure(const Parts& parts) {
  _knifeTemplate = parts.knifeTemplate;
  _knifePoint = parts.knifePoint ? &parts.knifePoint->gameObject() : nullptr;
  _countText = parts.countText;
  _loseInfoText = parts.loseInfoText;
  _loseInfoBg = parts.loseInfoBg;
  _knifeIcon = parts.knifeIcon;
  _fullCount = parts.fullCount;
}

void EndGameKnives::Start() {
  _zone = GetComponentInParent<EndGameZone>();
  CreateNew();
  StartCoroutine(ShowCountTextLater());
}

engine::Routine EndGameKnives::ShowCountTextLater() {
  if (engine::TextMesh* text = _countText.Get()) text->gameObject().SetActive(false);
  co_await engine::WaitForSeconds{CountTextShowDelay};
  if (engine::TextMesh* text = _countText.Get()) text->gameObject().SetActive(true);
}

bool EndGameKnives::HasKnife() const { return GetComponentInChildren<EndGameKnife>(true) != nullptr; }

void EndGameKnives::UpdateCountText() {
  if (engine::TextMesh* text = _countText.Get()) text->SetText(std::to_string(_fullCount - _createdCount));
}

std::string EndGameKnives::LoseInfo(int blocksLeft) {
  if (blocksLeft == 1) return "1 " + LocalizedEndGameText("AfterEndGame.Sin");
  return std::to_string(blocksLeft) + " " + LocalizedEndGameText("AfterEndGame.Plural");
}

// The count is written before _createdCount goes up, so it includes the knife about to wait: with
// a full count of 5 the first call shows 5, the fifth shows 1, and the sixth shows 0 and ends the
// stock. The flag keeps further calls from running the ending again.
void EndGameKnives::CreateNew() {
  UpdateCountText();
  if (_createdCount < _fullCount) {
    _current = _knifeTemplate ? _knifeTemplate(&transform(), _knifePoint.Get() ? &_knifePoint.Get()->transform() : nullptr) : nullptr;
    ++_createdCount;
    return;
  }
  _current = nullptr;
  if (_noMoreKnivesEventCalled) return;
  _noMoreKnivesEventCalled = true;
  StartCoroutine(EndStock());
}

engine::Routine EndGameKnives::EndStock() {
  EndGameZone* zone = _zone.Get();
  EndGameBlocks* blocks = zone ? zone->Blocks() : nullptr;
  // The message belongs to a loss only: once a chest has been opened neither the text nor its
  // background is shown.
  if (blocks && !blocks->HasChestOpened()) {
    _loseInfoShown = LoseInfo(blocks->BlocksCount());
    if (engine::TextMesh* text = _loseInfoText.Get()) {
      text->SetText(_loseInfoShown);
      text->gameObject().SetActive(true);
    }
    SetShown(_loseInfoBg.Get(), true);
  }
  SetShown(_knifeIcon.Get(), true);
  if (EndGameBalls* balls = zone ? zone->Balls() : nullptr) balls->StopBalls();
  // The count blinks, the icon with it, while the message shows.
  for (int toggle = 0; toggle < BlinkToggles; ++toggle) {
    // One toggle falls every 0.5 s and the odd ones show: hidden at 0.5 s, shown at 1 s along with
    // NoMoreKnivesEvent, message gone at 2 s, shown a last time at 3 s and hidden right after the
    // loop.
    co_await engine::WaitForSeconds{BlinkInterval};
    const bool shown = toggle % 2 == 1;
    if (engine::TextMesh* text = _countText.Get()) text->gameObject().SetActive(shown);
    SetShown(_knifeIcon.Get(), shown);
    if (toggle == 1) NoMoreKnivesEvent.Invoke();
    if (toggle == 3) {
      if (engine::TextMesh* text = _loseInfoText.Get()) text->gameObject().SetActive(false);
      SetShown(_loseInfoBg.Get(), false);
    }
  }
  if (engine::TextMesh* text = _countText.Get()) text->gameObject().SetActive(false);
  SetShown(_knifeIcon.Get(), false);
}

}  // namespace spire
