#pragma once
// The player's coin wallet and its HUD counters. The balance is a float stored under "Coins"; amounts are
// shown rounded half to even. Flying coins are credited when they land.
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "opponents_and_results/wallet/coin_template.h"
#include "opponents_and_results/wallet/score_type.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Transform;
}

namespace spire {

class ICollectableHUD;
class ScoreUIController;

class ScoreGroupUIController : public Singleton<ScoreGroupUIController> {
 public:
  static constexpr const char* CoinsKey = "Coins";
  static constexpr float InitalCoinsCount = 0.0f;
  // The most the wallet holds: its rounded amount must still fit an int. A stored balance outside
  // 0..MaxCoinsCount reads as InitalCoinsCount.
  static constexpr float MaxCoinsCount = 2e9f;

  // Set by the interface builder before the wallet starts.
  void SetScoreUIControllers(const std::vector<ScoreUIController*>& counters);

  // The stored balance, rounded half to even.
  int GetCoinAmount() const;
  // The stored balance as it is kept.
  static float Balance();
  // Adds to the balance and saves at once.
  void AddCoins(float count);
  // Pays `count` when the balance covers it; false and no change otherwise.
  bool UseCoins(int count);
  // Credits the coin's value when it lands; saves once the last registered coin has landed. Call it
  // before the coin's Collect().
  void WaitForCoin(ICollectableHUD* coin);
  int WaitForCoinsCount() const { return static_cast<int>(_coinsInFlight.size()); }
  // Flies `count` scene coins worth `value` each from `position` to the counter, one every `interval`
  // real seconds. They are owed from this call on, launched or not.
  void FlyCoins(CoinTemplate coinTemplate, engine::Vector3 position, engine::Quaternion rotation, int count,
                float value, float interval);
  // Ends every flight at once and pays every coin in the air or still to launch: earned coins are never
  // lost, and a level that is left takes none of its flights into the next one.
  void LandCoins();
  // The icon of the counter of `type`, the target of coin flights; none without such a counter.
  engine::Transform* GetScoreTransform(ScoreType type) const;
  void SetScoreText(ScoreType type, const std::string& text, bool animate);

  void Start() override;

 protected:
  void OnDestroySpecific() override;

 private:
  engine::Routine LaunchCoins(CoinTemplate coinTemplate, engine::Vector3 position, engine::Quaternion rotation,
                              int count, float value, float interval);
  void OnCoinArrived(ICollectableHUD* coin);
  ScoreUIController* Counter(ScoreType type) const;
  void ShowBalance(bool animate);
  static void Store(float balance);

  std::vector<engine::Ref<ScoreUIController>> _scoreUIControllers;
  std::vector<ICollectableHUD*> _coinsInFlight;  // registered, not yet arrived
  float _coinsToLaunch = 0.0f;                   // value of the FlyCoins coins not created yet
};

}  // namespace spire
