/*
 * Relays clicks on a video button and keeps its look in step with whether a rewarded video is
 * available. Initialize subscribes to the click and to the availability event, and UpdateState
 * applies each answer. Playing the video is left to the listeners of ClickedEvent.
 */
#include "meta/knives/purchase_by_rv_button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads/ads_manager.h"

namespace spire {

// Call before Awake or OnEnable: Initialize subscribes to the button it finds then and does not
// run a second time.
void PurchaseByRVButton::Configure(const Parts& parts) {
  button = parts.button;
  activeTransforms.assign(parts.activeTransforms.begin(), parts.activeTransforms.end());
  inactiveTransforms.assign(parts.inactiveTransforms.begin(), parts.inactiveTransforms.end());
  coinText = parts.coinText;
}

bool PurchaseByRVButton::Interactable() const { return button && button->interactable; }

void PurchaseByRVButton::SetInteractable(bool interactable) {
  if (engine::Button* b = button.Get()) b->interactable = interactable;
}

void PurchaseByRVButton::Show() { gameObject().SetActive(true); }

void PurchaseByRVButton::Hide() { gameObject().SetActive(false); }

void PurchaseByRVButton::SetCoinText(const std::string& text) {
  if (engine::Text* t = coinText.Get()) t->text = text;
}

void PurchaseByRVButton::SetCoinTextScale(float scale) {
  if (engine::Text* t = coinText.Get()) t->transform().SetLocalScale({scale, scale, scale});
}

void PurchaseByRVButton::Awake() { Initialize(); }

void PurchaseByRVButton::OnEnable() {
  Initialize();
  // The subscription reports only changes, so the current availability is asked for on each
  // enable.
  UpdateState(KelvaraGames::AdsManager::EnsureExists()->IsRewardedVideoAvailable());
}

// Hiding keeps both subscriptions; they end only here.
void PurchaseByRVButton::OnDestroy() {
  _availability.Unsubscribe();
  _click.Unsubscribe();
}

void PurchaseByRVButton::Initialize() {
  // Awake and OnEnable both call this; the flag stops a second subscription, which would raise
  // ClickedEvent twice per click.
  if (isInitialized) return;
  isInitialized = true;
  if (engine::Button* b = button.Get()) _click = b->onClick.Subscribe([this] { ClickedEvent.Invoke(); });
  // The hub is made on first use, so a screen opened on its own still knows when a video is ready.
  _availability = KelvaraGames::AdsManager::EnsureExists()->RewardedVideoAvailabilityChangeEvent.Subscribe(
      [this](bool available) { UpdateState(available); });
}

// The two lists are opposites: with a video ready the active objects show and the inactive ones
// hide, otherwise the reverse.
void PurchaseByRVButton::UpdateState(bool available) {
  SetInteractable(available);
  for (auto& t : activeTransforms)
    if (engine::GameObject* o = t.Get()) o->SetActive(available);
  for (auto& t : inactiveTransforms)
    if (engine::GameObject* o = t.Get()) o->SetActive(!available);
}

}  // namespace spire
