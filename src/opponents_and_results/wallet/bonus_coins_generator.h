#pragma once
// The coins of a bonus level: one per knife step (three beside an obstacle step, none on step 0 or on
// an obstacle step), some steps left out at random; a knife passing through picks them up.
#include <vector>

#include "opponents_and_results/wallet/coin_template.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class CollectibleHUDCollector;
class Zone;

class BonusCoinsGenerator : public engine::Component {
 public:
  struct Parts {
    Zone* zone = nullptr;
    CoinTemplate coinTemplate;
    std::vector<int> obstacleIndices;  // steps that carry obstacles
    float angleDelta = 0.0f;           // degrees of turn per step
    float randomExceptionProbability = 0.0f;
  };
  // Set by the level template before the component starts.
  void Configure(const Parts& parts);

  int GeneratedCoinsCount = 0;
  // Coins that still exist and are not collected.
  int CoinsCount() const;

  void Start() override;

 private:
  bool IsObstacleStep(int step) const;

  engine::Ref<Zone> _zone;
  CoinTemplate _coinTemplate;
  std::vector<int> _obstacleIndices;
  float _angleDelta = 0.0f;
  float _randomExceptionProbability = 0.0f;
  std::vector<engine::Ref<CollectibleHUDCollector>> _coins;
};

}  // namespace spire
