/*
 * Walks the player through the exhibition as a chain of event handlers. Execute blocks the menu
 * and starts at buying a place, or straight at the statue button when a place is already
 * purchased; the purchase event leads to the statue button, and its press completes the step. The
 * menu stays blocked past completion, until a coroutine run by the manager has shown the popup and
 * the player has closed it.
 */
#include "meta/onboarding/onboarding_step_introduce_expo_5.h"

#include <memory>
#include <string>

#include "meta/expo/expo_sculptures.h"
#include "meta/expo/expo_statue_button.h"
#include "meta/expo/expo_statue_buttons.h"
#include "meta/expo/sculpture_holder_view_controller.h"
#include "meta/menu/info_popup.h"
#include "meta/onboarding/onboarding.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/scene/game_object.h"
#include "services/localization/localization.h"

namespace spire {

namespace {

// Returns the first holder in list order with the given state, or null when the exhibition is
// absent or nothing matches. The gate check applies only when asked for.
SculptureHolderViewController* FirstHolderIn(SculptureHolderState state, bool withoutGateInFront) {
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  if (!sculptures) return nullptr;
  for (auto& ref : sculptures->SculptureHolders()) {
    SculptureHolderViewController* holder = ref.Get();
    if (holder && holder->State() == state && !(withoutGateInFront && holder->HasGateInFront())) return holder;
  }
  return nullptr;
}

// Not a member: the step object may be gone by the time the popup shows or closes.
engine::Routine ShowPopupLater(engine::Ref<Onboarding> onboarding, float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  InfoPopup* popup = InfoPopup::Instance();
  if (!popup) {
    // With no popup there is no closing to wait for, so the menu is opened here.
    if (Onboarding* manager = onboarding.Get()) manager->UnblockMenu();
    co_return;
  }
  // The handler must cancel its own subscription, so the two share it through a pointer; it then
  // fires for one closing and not for later popups.
  auto once = std::make_shared<engine::Subscription>();
  *once = popup->CloseEvent.Subscribe([onboarding, once] {
    if (Onboarding* manager = onboarding.Get()) manager->UnblockMenu();
    once->Unsubscribe();
  });
  popup->Show(Localization::GetTranslation("InfoPopup.Congratz"), Localization::GetTranslation("InfoPopup.Continue"));
}

}  // namespace

void OnboardingStep_IntroduceExpo_5::Execute() {
  if (Onboarding* onboarding = _onboarding.Get()) onboarding->BlockMenu();
  if (FirstHolderIn(SculptureHolderState::Purchased, false)) IntroduceStatueButton();
  else IntroducePlaces();
}

// The purchase is awaited even when there is no place to point at. A balance of 9 still gets the
// gift, one of 10 does not.
void OnboardingStep_IntroduceExpo_5::IntroducePlaces() {
  Onboarding* onboarding = _onboarding.Get();
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  if (!onboarding || !sculptures) return;
  if (SculptureHolderViewController* place = FirstHolderIn(SculptureHolderState::CanBeBought, true))
    onboarding->ShowHand(place->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f});
  // Enough for the first place, so the first purchase never needs a video.
  if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance(); wallet && wallet->GetCoinAmount() <= GiftCoinsLimit)
    wallet->AddCoins(GiftCoins);
  _purchaseSubscription = sculptures->PurchaseEvent.Subscribe([this] {
    // Only the first purchase moves the step on.
    _purchaseSubscription.Unsubscribe();
    IntroduceStatueButton();
  });
}

void OnboardingStep_IntroduceExpo_5::IntroduceStatueButton() {
  if (Onboarding* onboarding = _onboarding.Get()) onboarding->HideHand();
  auto* panel = engine::FindObjectOfType<ExpoStatueButtons>();
  const std::vector<ExpoStatueButton*> buttons = panel ? panel->VisibleButtons() : std::vector<ExpoStatueButton*>{};
  if (buttons.empty()) return;
  _statueButton = buttons.front();
  buttons.front()->ShowArrow();
  _clickSubscription = buttons.front()->ClickEvent.Subscribe([this] { OnStatueButtonClicked(); });
}

void OnboardingStep_IntroduceExpo_5::OnStatueButtonClicked() {
  _clickSubscription.Unsubscribe();
  if (ExpoStatueButton* button = _statueButton.Get()) button->HideArrow();
  Onboarding* onboarding = _onboarding.Get();
  if (onboarding) onboarding->StartCoroutine(ShowPopupLater(onboarding, PopupDelay));
  Complete();
}

}  // namespace spire
