/*
 * Picks a gift, shows it and pays it. Show reveals the panel and draws a new gift, a claim goes
 * through the rewarded video, and both a claim and a refusal finish in Close. currentGift links
 * the steps: ShowGift sets it and ClaimGift reads it, so another ShowGift before the payout can
 * change what is paid.
 */
#include "meta/offers/gift_popup.h"

#include <string>

#include "meta/offers/new_rv_ab_helper.h"
#include "meta/offers/rewarded_video_request.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace spire {

namespace {
constexpr float GrowSeconds = 0.3f;

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void GiftPopup::Configure(const Parts& parts) {
  claimButton = parts.claimButton;
  noThanksButton = parts.noThanksButton;
  panel = parts.panel;
  bg = parts.bg;
  giftCoinText = parts.giftCoinText;
  giftCoin = parts.giftCoin;
  giftRock = parts.giftRock;
  coinsCount = parts.coinsCount;
}

void GiftPopup::Start() {
  if (!NewRVABHelper::IsInFlyingGift()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (engine::Text* text = giftCoinText.Get()) text->text = "+" + std::to_string(coinsCount);
  if (engine::Button* claim = claimButton.Get()) _claim = claim->onClick.Subscribe([this] { OnClaimClicked(); });
  if (engine::Button* no = noThanksButton.Get()) _noThanks = no->onClick.Subscribe([this] { Close(); });
}

void GiftPopup::OnDestroySpecific() {
  _claim.Unsubscribe();
  _noThanks.Unsubscribe();
}

// A rock is only worth offering while some statue's rock has not been given yet; with every statue
// listed the rock would add nothing, so the gift is coins.
bool GiftPopup::HasCorrectRockToOffer() {
  // A rock counts as given whether raw or finished, so the sum relies on no index being in both
  // lists. With a StatuesCount of 10, 4 raw and 6 ready give true, 4 raw and 5 ready give false.
  const size_t given = StatuesHelper::RawSculpturesIndeces().size() + StatuesHelper::ReadyStatuesIndeces().size();
  return given >= static_cast<size_t>(StatuesHelper::StatuesCount);
}

void GiftPopup::Show() {
  SetShown(bg, true);
  SetShown(panel, true);
  ShowGift();
}

void GiftPopup::ShowGift() {
  // Both pictures shrink to nothing, so the one from an earlier showing does not stay beside the
  // new gift.
  for (engine::Ref<engine::GameObject>* picture : {&giftCoin, &giftRock})
    if (engine::GameObject* o = picture->Get()) o->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  // Coins come up half the time while rocks remain, and always once they have run out.
  const bool coins = engine::Random::Chance(0.5f) || HasCorrectRockToOffer();
  currentGift = coins ? GiftType::Coins : GiftType::Rock;
  if (engine::GameObject* picture = (coins ? giftCoin : giftRock).Get())
    engine::DOScale(picture->transform(), 1.0f, GrowSeconds).SetTarget(picture);
}

void GiftPopup::OnClaimClicked() {
  ShowRewardedVideoFor(this, Placement, [this](bool success) {
    if (success) ClaimGift();
    // Closes after a failed video too; the payout comes first, so CloseEvent listeners run after
    // it.
    Close();
  });
}

// A rock claimed in the workshop also wants its rock, knives and stone counter made at once: the workshop
// scene follows RockClaimedEvent.
void GiftPopup::ClaimGift() {
  // Before the first ShowGift the gift is NotSpecified, which matches neither branch and pays
  // nothing.
  if (currentGift == GiftType::Coins) {
    if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance())
      wallet->AddCoins(static_cast<float>(coinsCount));
  } else if (currentGift == GiftType::Rock) {
    RockClaimedEvent.Invoke(StatuesHelper::SetNextRowSculpture());
  }
}

void GiftPopup::Close() {
  CloseEvent.Invoke();
  SetShown(bg, false);
  SetShown(panel, false);
}

}  // namespace spire
