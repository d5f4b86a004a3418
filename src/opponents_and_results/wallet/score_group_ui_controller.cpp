/*
 * Keeps the coin balance in the player prefs and pays flying coins into it. Money not yet credited
 * sits in one of two places: _coinsToLaunch for coins not created, _coinsInFlight for registered
 * ones. LaunchCoins moves value from the first to the second, and OnCoinArrived moves it from
 * there to the balance. LandCoins and OnDestroySpecific empty both, so nothing owed is dropped or
 * paid twice.
 */
#include "opponents_and_results/wallet/score_group_ui_controller.h"

#include <algorithm>
#include <utility>

#include "foundation/math_utility.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/wallet/i_collectable_hud.h"
#include "opponents_and_results/wallet/score_ui_controller.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

void ScoreGroupUIController::SetScoreUIControllers(const std::vector<ScoreUIController*>& counters) {
  _scoreUIControllers.assign(counters.begin(), counters.end());
}

void ScoreGroupUIController::Start() { ShowBalance(false); }

float ScoreGroupUIController::Balance() {
  return PlayerPrefs::GetFloat(CoinsKey, InitalCoinsCount, {0.0f, MaxCoinsCount});
}

// 2.5 shows as 2 and 3.5 as 4.
int ScoreGroupUIController::GetCoinAmount() const { return MathUtility::RoundHalfToEven(Balance()); }

// The cap matters on the next read: a stored value above MaxCoinsCount would come back as
// InitalCoinsCount.
void ScoreGroupUIController::Store(float balance) { PlayerPrefs::SetFloat(CoinsKey, std::min(balance, MaxCoinsCount)); }

void ScoreGroupUIController::AddCoins(float count) {
  Store(Balance() + count);
  PlayerPrefs::Save();
  ShowBalance(true);
}

bool ScoreGroupUIController::UseCoins(int count) {
  float balance = Balance();
  // The float balance decides, not the rounded amount on the counter (99.6 cannot pay 100).
  if (balance < static_cast<float>(count)) return false;
  Store(balance - static_cast<float>(count));
  PlayerPrefs::Save();
  ShowBalance(true);
  return true;
}

void ScoreGroupUIController::WaitForCoin(ICollectableHUD* coin) {
  if (!coin) return;
  // The list holds plain pointers. A collected coin leaves it even when destroyed in flight,
  // because its OnDestroy reports the arrival.
  _coinsInFlight.push_back(coin);
  coin->CollectionFinishedEvent.Subscribe(this, [this, coin] { OnCoinArrived(coin); });
}

void ScoreGroupUIController::OnCoinArrived(ICollectableHUD* coin) {
  auto it = std::find(_coinsInFlight.begin(), _coinsInFlight.end(), coin);
  if (it == _coinsInFlight.end()) return;  // paid already
  _coinsInFlight.erase(it);
  // The balance is stored per coin, but saving waits for the last one: five coins landing make
  // five stores and one save.
  Store(Balance() + coin->Value());
  ShowBalance(true);
  if (_coinsInFlight.empty()) PlayerPrefs::Save();
}

void ScoreGroupUIController::FlyCoins(CoinTemplate coinTemplate, engine::Vector3 position,
                                      engine::Quaternion rotation, int count, float value, float interval) {
  // Counted before the first launch, so leaving at once still pays: 10 coins of 2.5 owe 25, and
  // each launch takes 2.5 off.
  _coinsToLaunch += static_cast<float>(count) * value;
  StartCoroutine(LaunchCoins(std::move(coinTemplate), position, rotation, count, value, interval));
}

// Runs on the wallet, not on the coins' source: the source may go with its level before the last launch.
engine::Routine ScoreGroupUIController::LaunchCoins(CoinTemplate coinTemplate, engine::Vector3 position,
                                                    engine::Quaternion rotation, int count, float value,
                                                    float interval) {
  for (int i = 0; i < count; ++i) {
    // There is no suspension between this and the registration below, so LandCoins cannot run
    // while the value is in neither place.
    _coinsToLaunch -= value;
    CollectibleHUDCollector* coin = coinTemplate(nullptr, position, rotation);
    if (coin) {
      // The value is set before the flight because the wallet reads it on arrival.
      coin->CoinValue = value;
      WaitForCoin(coin);
      coin->Collect();
    } else {
      // With no coin to fly, its worth is credited directly.
      AddCoins(value);
    }
    co_await engine::WaitForSecondsRealtime{interval};
  }
}

void ScoreGroupUIController::LandCoins() {
  // Launching stops first, or the routine would go on creating coins whose value is paid here.
  // With 4 of 10 coins launched, 6 are paid in one sum and 4 by landing.
  StopAllCoroutines();
  if (_coinsToLaunch > 0.0f) AddCoins(std::exchange(_coinsToLaunch, 0.0f));
  // A landing coin reports its arrival, which takes it off the list.
  while (!_coinsInFlight.empty()) _coinsInFlight.back()->Land();
}

// The scene closing pays what is still owed; the coins themselves go with the scene.
void ScoreGroupUIController::OnDestroySpecific() {
  float owed = std::exchange(_coinsToLaunch, 0.0f);
  for (ICollectableHUD* coin : _coinsInFlight) owed += coin->Value();
  // Coins destroyed later may still report, and an empty list makes OnCoinArrived ignore them.
  _coinsInFlight.clear();
  if (owed <= 0.0f) return;
  Store(Balance() + owed);
  PlayerPrefs::Save();
}

ScoreUIController* ScoreGroupUIController::Counter(ScoreType type) const {
  // The first live counter of the type wins.
  for (const auto& ref : _scoreUIControllers)
    if (ScoreUIController* counter = ref.Get(); counter && counter->Type() == type) return counter;
  return nullptr;
}

engine::Transform* ScoreGroupUIController::GetScoreTransform(ScoreType type) const {
  ScoreUIController* counter = Counter(type);
  return counter ? counter->ImageTransform() : nullptr;
}

void ScoreGroupUIController::SetScoreText(ScoreType type, const std::string& text, bool animate) {
  if (ScoreUIController* counter = Counter(type)) counter->SetText(text, animate);
}

void ScoreGroupUIController::ShowBalance(bool animate) {
  SetScoreText(ScoreType::Coin, std::to_string(GetCoinAmount()), animate);
}

}  // namespace spire
