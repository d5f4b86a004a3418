/*
 * Connects a rewarded-video button to a boost's countdown display. A click requests the video, and
 * RVWatchedEvent fires only on success; starting the boost is left to the listeners. Configure
 * must run before Start, which subscribes to the configured button. Missing parts are skipped.
 */
#include "meta/boosts/multiplier_button_holder.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "meta/offers/rewarded_video_request.h"
#include "platform/scene/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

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

// The click handler captures this object, so it must not outlive it.
void MultiplierButtonHolder::OnDestroy() { _click.Unsubscribe(); }

void MultiplierButtonHolder::OnClicked() {
  ShowRewardedVideoFor(this, placementName, [this](bool success) {
    if (success) RVWatchedEvent.Invoke();
  });
}

// Button and countdown swap places: enabling one hides the other.
void MultiplierButtonHolder::SetButtonEnabled(bool enabled) {
  isButtonShown = enabled;
  if (PurchaseByRVButton* button = purchaseByRv.Get()) button->gameObject().SetActive(enabled);
  if (engine::GameObject* timer = timerHolder.Get()) timer->SetActive(!enabled);
}

void MultiplierButtonHolder::SetProgress(float progress) {
  // Set without notifying, so showing progress does not look like user input to the slider's
  // listeners.
  if (engine::Slider* slider = progressBar.Get()) slider->SetValueWithoutNotify(progress);
}

void MultiplierButtonHolder::SetTimerText(const std::string& text) {
  if (engine::Text* t = timerText.Get()) t->text = text;
}

}  // namespace spire
