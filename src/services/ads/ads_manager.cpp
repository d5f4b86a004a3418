/*
 * Turns the game's ad requests into calls on the port's ad manager and relays the publisher SDK's
 * availability reports to the hub's own listeners. A rewarded request is traced and handed on
 * together with its callback, while an interstitial is traced and completed on the spot. Awake
 * opens the SDK subscription and OnDestroySpecific closes it, so the relay lasts as long as the
 * hub.
 */
#include "services/ads/ads_manager.h"

#include <utility>

#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/publisher_sdk.h"
#include "port/ads/ad_manager.h"

namespace spire::KelvaraGames {

namespace {
void Record(const char* op, const std::string& name) { engine::Trace::Emit("ads", {{"op", op}, {"name", name}}); }
}  // namespace

AdsManager* AdsManager::EnsureExists() {
  if (AdsManager* live = Instance()) return live;
  return engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

void AdsManager::Awake() {
  Singleton::Awake();
  gameObject().transform().SetParent(nullptr);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  // The handler captures this, so the subscription is held in a field and ended in
  // OnDestroySpecific; without that a later SDK report could call into a destroyed hub.
  _availability = engine::PublisherSdk::RewardedVideoAvailabilityChangedEvent.Subscribe(
      [this](bool available) { RewardedVideoAvailabilityChangeEvent.Invoke(available); });
}

void AdsManager::OnDestroySpecific() { _availability.Unsubscribe(); }

bool AdsManager::IsRewardedVideoAvailable() const { return engine::PublisherSdk::IsRewardedVideoAvailable(); }

void AdsManager::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placementName) {
  Record("ShowRewardedVideo", placementName);
  // A placement without a position of its own opens the port's NONE position, as the service names it.
  AdManager::Instance().OpenAd(AdManager::AdName(placementName), std::move(onComplete));
}

void AdsManager::ShowInterstitial(std::function<void()> onComplete, const std::string& interstitialType) {
  Record("ShowInterstitial", interstitialType);
  // Runs before this call returns, so the caller's state must already be ready for it; an empty
  // callback is skipped.
  if (onComplete) onComplete();
}

void AdsManager::ShowForcedInterstitial(std::function<void()> onComplete, const std::string& interstitialType) {
  Record("ShowForcedInterstitial", interstitialType);
  if (onComplete) onComplete();
}

}  // namespace spire::KelvaraGames
