// UIController's result-panel buttons and the advertisements placed around them.
#include "foundation/ab_testing.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/dotween.h"
#include "port/ads/ad_manager.h"
#include "port/ads/rodiz_ht_panel.h"
#include "port/bridge/call_activity.h"
#include "port/bridge/tj.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "services/ads/ads_manager.h"

namespace spire {

namespace {
// Present once the forced video has been started, so each installation's stored preferences allow
// it a single time.
constexpr const char* ForcedRVShownKey = "ForcedRVShown";
constexpr const char* ForcedRVPlacement = "ForcedRV";
constexpr int ForcedRVFirstLevelIndex = 3;  // never before stored level index 3
constexpr float ReplayPortAdDelay = 1.25f;

KelvaraGames::AdsManager* Ads() { return KelvaraGames::AdsManager::Instance(); }

// activeInHierarchy also counts the parents, so a block left switched on under a hidden panel
// reads as not showing.
bool IsActive(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o && o->activeInHierarchy();
}
}  // namespace

// The cohort branch returns before the interstitial and the port ads, so while the forced video is
// still due, a click below stored level index 3 or without a loaded video just advances.
void UIController::OnNextLevelBtnClick() {
  // Ad callbacks may run after this screen is gone, so they hold a Ref and check it rather than
  // capture this.
  engine::Ref<UIController> self = this;
  auto advance = [self] {
    if (UIController* ui = self.Get()) ui->Advance();
  };
  if (ABTesting::HasCohorts(ABCohort::ForcedRV) && !engine::PlayerPrefs::HasKey(ForcedRVShownKey)) {
    KelvaraGames::AdsManager* ads = Ads();
    if (ads && LevelManager::CurrentLevelIndexFromStore() >= ForcedRVFirstLevelIndex &&
        ads->IsRewardedVideoAvailable()) {
      // The key is saved before the video starts, so an interrupted or skipped video still uses up
      // the one showing. The callback ignores the result and advances either way.
      engine::PlayerPrefs::SetInt(ForcedRVShownKey, 1);
      engine::PlayerPrefs::Save();
      ads->ShowRewardedVideo([advance](bool) { advance(); }, ForcedRVPlacement);
    } else {
      Advance();
    }
    return;
  }
  // The level-passed block is read before the interstitial's completion closes the panel.
  const bool levelPassed = IsActive(LevelPassTextObject());
  if (KelvaraGames::AdsManager* ads = Ads())
    ads->ShowInterstitial(advance);
  else
    Advance();
  // When GetOppoAd() is true, both the port ad and TJ::FinishLevel() are left out.
  if (CallActivity::GetOppoAd()) return;
  if (levelPassed) {
    AdManager::Instance().OpenAd(ADNAME::level_win);
    TJ::FinishLevel();
  } else {
    AdManager::Instance().OpenAd(ADNAME::game_win);
  }
}

void UIController::Advance() {
  DisableAllPopups();
  NextLevelBtnClickedEvent.Invoke();
}

// A replay during the race, or without a detector, restarts at once with no ad; after game over an
// interstitial comes first and its completion triggers the replay.
void UIController::OnReplayBtnClick() {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  if (!detector || !detector->IsGameOver()) {
    DisableAllPopups();
    ReplayBtnClickedEvent.Invoke();
    if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetHTState(true);
    return;
  }
  engine::Ref<UIController> self = this;
  auto replay = [self] {
    if (UIController* ui = self.Get()) {
      ui->DisableAllPopups();
      ui->ReplayBtnClickedEvent.Invoke();
    }
  };
  if (KelvaraGames::AdsManager* ads = Ads())
    ads->ShowInterstitial(replay);
  else
    replay();
  // Real time, and not tied to the panel, which the replay has already closed.
  engine::DOVirtual::DelayedCall(ReplayPortAdDelay, [] {
    if (!CallActivity::GetOppoAd()) AdManager::Instance().OpenAd(ADNAME::level_fail);
  });
}

void UIController::OnSkipBtnClick() {
  engine::Ref<UIController> self = this;
  // Only a successful video advances; otherwise the game-over panel stays open with its buttons.
  AdManager::Instance().OpenAd(ADNAME::level_fail_mfzs, [self](bool success) {
    if (UIController* ui = self.Get(); ui && success) ui->Advance();
  });
}

}  // namespace spire
