#include "meta/knives/purchase_by_rv_button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads/ads_manager.h"

namespace spire {

void PurchaseByRVButton::Awake() { Initialize(); }

void PurchaseByRVButton::OnEnable() {
  Initialize();
  Refresh();
}

void PurchaseByRVButton::OnDestroy() {
  _availability.Unsubscribe();
  _click.Unsubscribe();
}

void PurchaseByRVButton::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  if (engine::Button* b = button.Get()) _click = b->onClick.Subscribe([this] { ClickedEvent.Invoke(); });
  KelvaraGames::AdsManager* ads = KelvaraGames::AdsManager::EnsureExists();
  _adsManager = ads;
  _availability = ads->RewardedVideoAvailabilityChangeEvent.Subscribe([this](bool) { Refresh(); });
}

void PurchaseByRVButton::Refresh() {
  KelvaraGames::AdsManager* ads = _adsManager.Get();
  const bool available = ads && ads->IsRewardedVideoAvailable();
  SetInteractable(available);
  for (auto& shown : activeTransforms)
    if (engine::GameObject* obj = shown.Get()) obj->SetActive(available);
  for (auto& shown : inactiveTransforms)
    if (engine::GameObject* obj = shown.Get()) obj->SetActive(!available);
}

bool PurchaseByRVButton::Interactable() const {
  const engine::Button* b = button.Get();
  return b && b->interactable;
}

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

}  // namespace spire
