#pragma once
// The tap target of a generator: a tap flies its whole coins to the wallet, one pile coin per equal
// part, and leaves the fraction in the generator.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class StatueCoinsGenerator;

class StatueCoinsCollector : public engine::Component {
 public:
  static constexpr const char* IsStatueCoinsCollectedKey = "IsStatueCoinsCollected";
  static constexpr float CoinInterval = 0.05f;
  static constexpr float InterstitialDelay = 0.5f;

  void SetGenerator(StatueCoinsGenerator* generator) { _generator = generator; }
  bool IsCollecting() const { return _isCollecting; }
  void Collect();

 private:
  engine::Routine CollectCoins(float coinValue, int coinsCount);
  engine::Routine ShowInterstitialLater();

  engine::Ref<StatueCoinsGenerator> _generator;
  bool _isCollecting = false;
};

}  // namespace spire
