#include "meta/boosts/multiplier_button_holder.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/ads/ads_manager.h"

namespace spire {

void MultiplierButtonHolder::Configure(const Parts& parts) {
  purchaseByRv = parts.purchaseByRv;
  timerHolder = parts.timerHolder;
  progressBar = parts.progressBar;
  timerText = parts.timerText;
  placementName = parts.placementName;
}

void MultiplierButtonHolder::Start() {
  if (PurchaseByRVButton* button = purchaseByRv.Get())
    _click = button->ClickedEvent.Subscribe([this] { OnClicked(); });
}

void MultiplierButtonHolder::OnDestroy() { _click.Unsubscribe(); }

void MultiplierButtonHolder::OnClicked() {
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::Instance();
  if (!ads) return;
  engine::Ref<MultiplierButtonHolder> self = this;
  ads->ShowRewardedVideo(
      [self](bool success) {
        if (MultiplierButtonHolder* holder = self.Get(); holder && success) holder->RVWatchedEvent.Invoke();
      },
      placementName);
}

void MultiplierButtonHolder::SetButtonEnabled(bool enabled) {
  isButtonShown = enabled;
  if (PurchaseByRVButton* button = purchaseByRv.Get()) button->gameObject().SetActive(enabled);
  if (engine::GameObject* timer = timerHolder.Get()) timer->SetActive(!enabled);
}

void MultiplierButtonHolder::SetProgress(float progress) {
  if (engine::Slider* slider = progressBar.Get()) slider->SetValueWithoutNotify(progress);
}

void MultiplierButtonHolder::SetTimerText(const std::string& text) {
  if (engine::Text* t = timerText.Get()) t->text = text;
}

}  // namespace spire
