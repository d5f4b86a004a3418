/*
 * Outside the cohorts the button is hidden and nothing is subscribed; inside them a click requests
 * the video and a success is passed on through RVWatchedEvent, so granting the rock is left to
 * that event's listeners.
 */
#include "meta/offers/extra_rock_by_rv_ui_controller.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "meta/offers/rewarded_video_request.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spire {

void ExtraRockByRVUIController::Configure(engine::Text* text, PurchaseByRVButton* button) {
  noRockText = text;
  purchaseByRv = button;
}

void ExtraRockByRVUIController::Start() {
  PurchaseByRVButton* button = purchaseByRv.Get();
  if (!NewRVABHelper::IsInAB()) {
    if (button) button->Hide();
    return;
  }
  if (engine::Text* text = noRockText.Get()) text->text = NoRockText;
  if (button) _click = button->ClickedEvent.Subscribe([this] { OnClicked(); });
}

void ExtraRockByRVUIController::OnDestroy() { _click.Unsubscribe(); }

void ExtraRockByRVUIController::OnClicked() {
  // A failed video raises nothing, so the offer stays open for another click.
  ShowRewardedVideoFor(this, Placement, [this](bool success) {
    if (success) RVWatchedEvent.Invoke();
  });
}

}  // namespace spire
