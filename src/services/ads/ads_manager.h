#pragma once
// The advertising hub every game request goes through. Rewarded videos go to the port's advertising
// positions; interstitials and the banner have no back end here: an interstitial completes at once.
#include <functional>
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/event.h"

namespace spire::KelvaraGames {

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr int BannerHeight = 220;

  // Creates the hub (kept across scene loads) unless one lives.
  static AdsManager* EnsureExists();

  // Raised whenever the publisher SDK reports a rewarded video loaded or failed to load.
  engine::Event<bool> RewardedVideoAvailabilityChangeEvent;
  // Part of the hub's contract; this back end never raises them.
  engine::Event<float> BannerShownEvent;
  engine::Event<> InterstitialStartEvent;
  engine::Event<> InterstitialShownEvent;
  engine::Event<> BannerHiddenEvent;
  engine::Event<> BeforeRVShownEvent;
  engine::Event<> RVClosedEvent;
  bool IsBannerShown() const { return false; }

  bool IsRewardedVideoAvailable() const;
  // Opens the placement's port position (NONE for a placement without one of its own); `onComplete` gets
  // the bridge's result.
  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placementName);
  void OnRewardedVideoButtonShown(const std::string&) {}
  // Always completes, at once.
  void ShowInterstitial(std::function<void()> onComplete, const std::string& interstitialType = "");
  void ShowForcedInterstitial(std::function<void()> onComplete, const std::string& interstitialType = "");
  void ShowBanner(std::function<void(float)>) {}
  void HideBanner() {}
  void SetInterstitialAdsDisplayConditions(int, int, int, int) {}

  void Awake() override;

 protected:
  void OnDestroySpecific() override;

 private:
  engine::Subscription _availability;
};

}  // namespace spire::KelvaraGames
