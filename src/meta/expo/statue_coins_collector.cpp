/*
 * Empties a generator in equal shares, one for each coin in its pile. Collect fixes the share and
 * the number of coins up front, then CollectCoins moves them at CoinInterval, taking each share
 * from the generator before a coin carries it to the wallet. _isCollecting covers the whole run:
 * it turns away further taps and holds back the generator's own steps.
 */
#include "meta/expo/statue_coins_collector.h"

#include <cmath>

#include "foundation/ab_testing.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/onboarding/onboarding.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "port/ads/ad_manager.h"
#include "race/feedback/sounds_manager.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace spire {

void StatueCoinsCollector::Collect() {
  if (_isCollecting) return;
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayButtonClick();
  engine::PlayerPrefs::SetInt(IsStatueCoinsCollectedKey, 1);
  engine::PlayerPrefs::Save();
  if (Onboarding* onboarding = Onboarding::Instance()) onboarding->HideHand();
  StatueCoinsGenerator* generator = _generator.Get();
  if (!generator) return;
  // With 57.6 coins and a pile of 5, 57 are paid as five shares of 11.4 and 0.6 stays behind.
  const int coins = static_cast<int>(std::floor(generator->GeneratedCoinsCount()));
  if (coins <= 0) return;
  AdManager::Instance().OpenAd(ADNAME::activity_fail);
  KelvaraGames::AnalyticsManager::EnsureExists()->ExpoCoinsCollect(coins);
  // Set before the routine starts, because with an empty pile the routine reaches its end without
  // waiting and clears the flag.
  _isCollecting = true;
  const int pileCount = generator->GetVisualCoinsCount();
  // An empty pile pays nothing: the coins stay in the generator until a pile coin shows.
  StartCoroutine(CollectCoins(pileCount > 0 ? static_cast<float>(coins) / pileCount : 0.0f, pileCount));
}

engine::Routine StatueCoinsCollector::CollectCoins(float coinValue, int coinsCount) {
  for (int i = 0; i < coinsCount; ++i) {
    StatueCoinsGenerator* generator = _generator.Get();
    if (!generator) break;
    generator->ClaimCoins(coinValue);
    if (CollectibleHUDCollector* coin = generator->GetVisualCoin()) {
      // Leaving the pile makes GetVisualCoin return the next coin on the following turn.
      coin->transform().SetParent(nullptr, true);
      coin->CoinValue = coinValue;
      if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->WaitForCoin(coin);
      coin->Collect();
    }
    co_await engine::WaitForSeconds{CoinInterval};
  }
  _isCollecting = false;
  if (!ABTesting::HasCohorts(ABCohort::LowerAdFrequency)) StartCoroutine(ShowInterstitialLater());
}

engine::Routine StatueCoinsCollector::ShowInterstitialLater() {
  co_await engine::WaitForSecondsRealtime{InterstitialDelay};
  KelvaraGames::AdsManager::EnsureExists()->ShowInterstitial([] {});
}

}  // namespace spire
