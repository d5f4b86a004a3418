/*
 * Runs an upgrade button that sells for coins, or for a rewarded video when the balance is too
 * low. Update polls IsInRVMode and sets the badge and price colour from it, and a click asks the
 * same question again to pick its way of paying. The price is read back from the button's own
 * text, so the upgrade centre must have written it before the comparison means anything. The
 * purchase itself is left to UpgradeCenter.
 */
#include "meta/upgrades/workshop_upgrade_button.h"

#include <charconv>

#include "foundation/ab_testing.h"
#include "meta/upgrades/upgrade_center.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "port/ads/ad_manager.h"
#include "services/ads/ads_manager.h"

namespace spire {

namespace {
// The price on the button; a text that is no number reads as 0, which every balance covers.
int ShownPrice(const engine::Text* text) {
  int price = 0;
  // Parsing stops at the first character that is no digit, and a failed or overflowing parse
  // leaves the 0 in place.
  if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), price);
  return price;
}
}  // namespace

void WorkshopUpgradeButton::Configure(const Parts& parts) {
  _rvSection = parts.rvSection;
  _coinsCount = parts.coinsCount;
}

// Both buttons ask with the power placement: the two share the one rewarded position.
void WorkshopUpgradeButton::Start() {
  // Asked once here; Update works from this stored answer.
  _adReady = AdManager::Instance().IsAdReady(AdManager::AdName(PowerPlacement));
  // Must be kept before Update first paints the price red, or red would become the colour to
  // return to.
  if (engine::Text* price = _coinsCount.Get()) _coinsCountDefaultColor = price->color;
  if (engine::GameObject* badge = _rvSection.Get()) {
    engine::Sequence pulse = engine::DOTween::Sequence();
    pulse.Append(engine::DOScale(badge->transform(), 1.2f, 0.5f)).Append(engine::DOScale(badge->transform(), 1.0f, 0.5f));
    pulse.SetLoops(-1).SetTarget(badge);
  }
  if (UpgradeCenter::IsInAB()) {
    engine::Sequence pulse = engine::DOTween::Sequence();
    // One round takes 0.1 + 0.3 + 0.3 + 2.0 = 2.7 seconds, mostly rest.
    pulse.AppendInterval(0.1f)
        .Append(engine::DOScale(transform(), 1.1f, 0.3f))
        .Append(engine::DOScale(transform(), 1.0f, 0.3f))
        .AppendInterval(2.0f);
    pulse.SetLoops(-1).SetTarget(&gameObject());
  }
}

bool WorkshopUpgradeButton::IsInRVMode() const {
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  const int balance = wallet ? wallet->GetCoinAmount() : 0;
  // The comparison is strict: a balance of 340 against a price of 340 still buys with coins.
  return ShownPrice(_coinsCount.Get()) > balance && !ABTesting::HasCohorts(ABCohort::NoAds);
}

// Hidden for want of a video, the button stays hidden until the scene loads again: a hidden object gets
// no more updates.
void WorkshopUpgradeButton::Update() {
  const bool rvMode = IsInRVMode();
  if (rvMode && !_adReady) gameObject().SetActive(false);
  if (engine::GameObject* badge = _rvSection.Get()) badge->SetActive(rvMode);
  if (engine::Text* price = _coinsCount.Get()) price->color = rvMode ? engine::Color(1, 0, 0, 1) : _coinsCountDefaultColor;
}

void WorkshopUpgradeButton::UpgradeSpeed() { Upgrade(true); }
void WorkshopUpgradeButton::UpgradePower() { Upgrade(false); }

void WorkshopUpgradeButton::Upgrade(bool speed) {
  UpgradeCenter* center = UpgradeCenter::Instance();
  if (!center) return;
  if (!IsInRVMode()) {
    speed ? center->UpgradeSpeed(false) : center->UpgradePower(false);
    AdManager::Instance().OpenAd(ADNAME::activity_win);
    return;
  }
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  if (!ads || !ads->IsRewardedVideoAvailable()) return;
  ads->ShowRewardedVideo(
      [speed](bool success) {
        // Looked up again because the centre may be gone when the video ends. The callback
        // captures only the flag, so it does not depend on this button still existing.
        UpgradeCenter* paidFor = UpgradeCenter::Instance();
        if (!success || !paidFor) return;
        speed ? paidFor->UpgradeSpeed(true) : paidFor->UpgradePower(true);
      },
      speed ? SpeedPlacement : PowerPlacement);
}

}  // namespace spire
