/*
 * Offers the level's coins again for a rewarded video and then hands over to the plain level
 * panel. OnEnable resets the offer and starts two coroutines, one for the no-thanks button and one
 * for the gauge. A click on select stops the gauge, whose event leads to the video request and, on
 * success, to the flying coins. No thanks leads straight to a delayed close. Both routes end in
 * Close, and hiding the panel clears the coin total.
 */
#include "opponents_and_results/gauge/gauge_panel.h"

#include <string>

#include "foundation/math_utility.h"
#include "opponents_and_results/gauge/gauge.h"
#include "opponents_and_results/wallet/collectable_hud_controller_2d.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "port/ads/ad_manager.h"
#include "port/bridge/call_activity.h"
#include "services/ads/ads_manager.h"

namespace spire {

namespace {
// These times are in seconds and run on real time, so a changed game time scale does not affect
// the panel.
constexpr float NoThanksDelay = 2.0f;
constexpr float NoThanksFade = 0.5f;
constexpr float VideoRequestDelay = 0.5f;
constexpr float CoinInterval = 0.075f;
// Counted from the start of the payment, so it must stay longer than the launches take: 9
// intervals of 0.075 s, or 0.675 s.
constexpr float CloseAfterPayment = 2.0f;
constexpr float CloseAfterFailure = 0.75f;
constexpr float NoThanksCloseDelay = 0.2f;

// Halves go to the even neighbour: 2.5 becomes "2" and 3.5 becomes "4".
std::string Amount(float coins) { return std::to_string(MathUtility::RoundHalfToEven(coins)); }
// "+" and the amount (appended, which also spares GCC's false overflow warning on "+" + string).
std::string Plus(float coins) {
  std::string text = "+";
  text += Amount(coins);
  return text;
}
}  // namespace

void GaugePanel::Configure(const Parts& parts) {
  _gauge = parts.gauge;
  _selectButton = parts.selectButton;
  _collectedCoinsCountText = parts.collectedCoinsCountText;
  _afterRVCoinsCountText = parts.afterRVCoinsCountText;
  _levelPanel = parts.levelPanel;
  _noThanksBtn = parts.noThanksBtn;
  _coinTemplate = parts.coinTemplate;
  if (Gauge* gauge = parts.gauge) {
    gauge->ItemHighlightedEvent.Subscribe(this, [this](int m) { OnItemHighlighted(m); });
    gauge->ItemSelectedEvent.Subscribe(this, [this](int m) { OnItemSelected(m); });
  }
}

// CoinsCount must hold the level's total before the panel is shown, because both texts are filled
// from it here.
void GaugePanel::OnEnable() {
  _choiceMade = false;
  const std::string collected = Amount(CoinsCount);
  if (engine::Text* text = _collectedCoinsCountText.Get()) text->text = collected;
  if (engine::Text* text = _afterRVCoinsCountText.Get()) text->text = Plus(CoinsCount);
  if (engine::GameObject* noThanks = _noThanksBtn.Get()) {
    // Hidden and transparent at first; ShowNoThanksLater activates it and fades it in.
    noThanks->SetActive(false);
    if (auto* group = noThanks->GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
  }
  StartCoroutine(ShowNoThanksLater());
  StartCoroutine(StartGaugeNextFrame());
  if (engine::GameObject* select = _selectButton.Get())
    select->SetActive(AdManager::Instance().IsAdReady(AdManager::AdName(RVPlacementName)));
}

void GaugePanel::OnDisable() {
  // Any hiding of the panel ends the level's count, so the next level starts from zero.
  CoinsCount = 0.0f;
  // A fade still running would go on changing the alpha that the next OnEnable sets to 0.
  if (engine::GameObject* noThanks = _noThanksBtn.Get()) engine::DOTween::Kill(noThanks->GetComponent<engine::CanvasGroup>());
}

void GaugePanel::OnDestroySpecific() {
  if (engine::GameObject* noThanks = _noThanksBtn.Get()) engine::DOTween::Kill(noThanks->GetComponent<engine::CanvasGroup>());
}

engine::Routine GaugePanel::ShowNoThanksLater() {
  co_await engine::WaitForSecondsRealtime{NoThanksDelay};
  engine::GameObject* noThanks = _noThanksBtn.Get();
  // A choice made during the wait wins; the button must not appear after it.
  if (!noThanks || _choiceMade) co_return;
  noThanks->SetActive(true);
  if (auto* group = noThanks->GetComponent<engine::CanvasGroup>())
    engine::DOFade(*group, 1.0f, NoThanksFade).SetUpdate(true);
}

engine::Routine GaugePanel::StartGaugeNextFrame() {
  co_await engine::NextFrame{};
  if (Gauge* gauge = _gauge.Get()) gauge->StartMoving();
}

void GaugePanel::OnItemHighlighted(int multiplier) {
  // Shows the whole sum, level coins included: 120 coins at multiplier 3 read "+360".
  if (engine::Text* text = _afterRVCoinsCountText.Get()) text->text = Plus(CoinsCount * static_cast<float>(multiplier));
}

void GaugePanel::OnSelectClicked() {
  Gauge* gauge = _gauge.Get();
  // Select ends the movement, so a second click is ignored and cannot ask for another video.
  if (!gauge || !gauge->IsMoving()) return;
  gauge->Select();
}

// The offer is taken: the no-thanks button goes, so the two choices never race each other.
void GaugePanel::OnItemSelected(int multiplier) {
  _choiceMade = true;
  if (engine::GameObject* noThanks = _noThanksBtn.Get()) noThanks->SetActive(false);
  // Only the extra is paid here: 120 coins at multiplier 3 give 120 * 2 = 240, and multiplier 1
  // gives 0. It is worked out now and passed along, so the payment does not read CoinsCount again.
  const int coinsToAdd = MathUtility::RoundHalfToEven(CoinsCount * static_cast<float>(multiplier - 1));
  StartCoroutine(RequestVideoLater(coinsToAdd));
}

engine::Routine GaugePanel::RequestVideoLater(int coinsToAdd) {
  co_await engine::WaitForSecondsRealtime{VideoRequestDelay};
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  if (!ads) {
    // Having no ads manager counts as a failed video, so the panel still closes.
    OnVideoResult(false, coinsToAdd);
    co_return;
  }
  // The result can arrive after the panel is destroyed or hidden; the callback checks for both and
  // then drops it.
  engine::Ref<GaugePanel> self = this;
  ads->ShowRewardedVideo(
      [self, coinsToAdd](bool success) {
        if (GaugePanel* panel = self.Get(); panel && panel->gameObject().activeInHierarchy())
          panel->OnVideoResult(success, coinsToAdd);
      },
      RVPlacementName);
}

void GaugePanel::OnVideoResult(bool success, int coinsToAdd) {
  if (success)
    StartCoroutine(PayAndClose(coinsToAdd));
  else
    StartCoroutine(CloseLater(CloseAfterFailure, true));
}

engine::Routine GaugePanel::PayAndClose(int coinsToAdd) {
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  auto* panelRect = GetComponent<engine::RectTransform>();
  engine::GameObject* select = _selectButton.Get();
  auto* selectRect = select ? select->GetComponent<engine::RectTransform>() : nullptr;
  // The select button's centre in the panel's own units (its pivot is its centre).
  engine::Vector2 from;
  if (panelRect && selectRect) from = selectRect->canvasRect().center() - panelRect->canvasRect().center();
  // The division is in float, so no remainder is lost: 25 coins fly as ten coins worth 2.5 each.
  const float value = static_cast<float>(coinsToAdd) / FlyingCoinsCount;
  float waited = 0.0f;
  for (int i = 0; i < FlyingCoinsCount; ++i) {
    const float launchAt = CoinInterval * i;
    // Coins start at 0, 0.075, 0.15 s and so on. Each wait covers only the difference from the
    // time already waited, and the first coin needs none.
    if (launchAt > waited) {
      co_await engine::WaitForSecondsRealtime{launchAt - waited};
      waited = launchAt;
    }
    CollectableHUDController2D* coin = _coinTemplate ? _coinTemplate(&transform(), from) : nullptr;
    if (!coin) {
      // Without a coin to show, the amount still reaches the wallet.
      if (wallet) wallet->AddCoins(value);
      continue;
    }
    coin->CoinValue = value;
    // The coin has its value and is known to the wallet before it sets off.
    if (wallet) wallet->WaitForCoin(coin);
    coin->Collect();
  }
  // After the last launch at 0.675 s, 1.325 s remain, which closes the panel 2 s after the payment
  // began.
  co_await engine::WaitForSecondsRealtime{CloseAfterPayment - waited};
  Close(true);
}

void GaugePanel::OnNoThanksClicked() {
  // Repeated clicks, or one after the video was chosen, do nothing.
  if (_choiceMade) return;
  _choiceMade = true;
  // GetOppoAd decides where an ad opens: when false, here on refusal; when true, in Close after
  // the video route.
  if (!CallActivity::GetOppoAd()) AdManager::Instance().OpenAd(ADNAME::level_win);
  StartCoroutine(CloseLater(NoThanksCloseDelay, false));
}

engine::Routine GaugePanel::CloseLater(float seconds, bool afterVideo) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Close(afterVideo);
}

void GaugePanel::Close(bool afterVideo) {
  // The level panel is activated while CoinsCount still holds the total; hiding this object next
  // runs OnDisable, which clears it.
  if (engine::GameObject* level = _levelPanel.Get()) level->SetActive(true);
  gameObject().SetActive(false);
  if (afterVideo && CallActivity::GetOppoAd()) AdManager::Instance().OpenAd(ADNAME::game_win);
}

}  // namespace spire
