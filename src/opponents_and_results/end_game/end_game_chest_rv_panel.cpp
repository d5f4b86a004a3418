/*
 * Drives a popup whose two buttons lead to two endings: a watched video makes the zone crash its
 * blocks, anything else reports a win to the level detector. Show resets the popup's state and
 * starts the timer for the close button, and each button ends in a short delayed coroutine. The
 * waits and the fade run on real time, so they go on even when game time is stopped.
 */
#include "opponents_and_results/end_game/end_game_chest_rv_panel.h"

#include <string>

#include "foundation/math_utility.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/finish/level_complete_detector.h"
#include "services/ads/ads_manager.h"

namespace spire {

void EndGameChestRVPanel::Configure(const Parts& parts) {
  _popup = parts.popup;
  _openChestButton = parts.openChestButton;
  _closeButton = parts.closeButton;
  _collectedCoinsCountText = parts.collectedCoinsCountText;
}

bool EndGameChestRVPanel::IsShown() const {
  engine::GameObject* popup = _popup.Get();
  return popup && popup->activeSelf();
}

void EndGameChestRVPanel::Show() {
  if (engine::GameObject* popup = _popup.Get()) popup->SetActive(true);
  // The count is shown as a whole number with halves going to the even side: 2.5 shows as 2 and
  // 3.5 as 4.
  if (engine::Text* text = _collectedCoinsCountText.Get())
    text->text = std::to_string(MathUtility::RoundHalfToEven(GaugePanel::CoinsCount));
  _openClicked = false;
  // The close button starts switched off and transparent; it appears after 2 s and is fully
  // visible 0.5 s later.
  if (engine::CanvasGroup* close = _closeButton.Get()) {
    close->alpha = 0.0f;
    close->gameObject().SetActive(false);
  }
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  // Without an ads manager or a video ready to play, closing is the only choice offered.
  if (engine::GameObject* open = _openChestButton.Get()) open->SetActive(ads && ads->IsRewardedVideoAvailable());
  // A timer left from an earlier Show would reveal the close button too soon.
  StopAllCoroutines();
  StartCoroutine(ShowCloseButtonLater());
}

void EndGameChestRVPanel::Hide() {
  if (engine::GameObject* popup = _popup.Get()) popup->SetActive(false);
}

engine::Routine EndGameChestRVPanel::ShowCloseButtonLater() {
  co_await engine::WaitForSecondsRealtime{CloseButtonDelay};
  if (engine::CanvasGroup* close = _closeButton.Get()) {
    close->gameObject().SetActive(true);
    // SetUpdate(true) makes the tween ignore the time scale, in line with the real-time wait
    // above.
    engine::DOFade(*close, 1.0f, CloseButtonFade).SetUpdate(true);
  }
}

void EndGameChestRVPanel::OnOpenChestButtonClicked() {
  // A double tap must not ask for two videos; Show clears the flag again.
  if (_openClicked) return;
  _openClicked = true;
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  if (!ads) {
    OnCloseButtonClicked();
    return;
  }
  // The panel may be destroyed before the video ends, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<EndGameChestRVPanel> self(this);
  ads->ShowRewardedVideo(
      [self](bool success) {
        EndGameChestRVPanel* panel = self.Get();
        if (!panel) return;
        if (!success) {
          panel->OnCloseButtonClicked();
          return;
        }
        panel->Hide();
        panel->StartCoroutine(panel->CrashTowerLater());
      },
      OpenChestRVPlacement);
}

void EndGameChestRVPanel::OnCloseButtonClicked() { StartCoroutine(CloseLater()); }

// The routines run on this component, which stays active while its popup is hidden.
engine::Routine EndGameChestRVPanel::CrashTowerLater() {
  co_await engine::WaitForSecondsRealtime{MagicCrashDelay};
  if (EndGameZone* zone = EndGameZone::Instance()) zone->CrashAllBlocksByMagic();
}

engine::Routine EndGameChestRVPanel::CloseLater() {
  co_await engine::WaitForSecondsRealtime{CloseDelay};
  Hide();
  if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) detector->OnWin(LevelWinType::FirstPlace);
}

}  // namespace spire
