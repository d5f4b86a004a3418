#pragma once
// The coin layouts a lane may carry: fever coin chunks (player lane, cohort FeverCoins) and the coins of a
// bonus lane, as read from the level content.
#include <optional>
#include <utility>
#include <vector>

#include "opponents_and_results/wallet/coin_template.h"

namespace spire {

class AssetReader;
class Zone;

struct FeverCoinsLayout {
  std::vector<std::pair<int, int>> chunks;  // inclusive knife step ranges
  float phaseShift = 0.6f;
  float maxShift = 0.5f;
  float horizontalSpeed = 2.0f;
};

struct BonusCoinsLayout {
  std::vector<int> obstacleIndices;
  float angleDelta = 0.0f;
  float randomExceptionProbability = 0.0f;
};

// The lane's "feverCoins" and "bonusCoins" records, when present; throws AssetError on bad values.
std::optional<FeverCoinsLayout> ReadFeverCoins(const AssetReader& lane);
std::optional<BonusCoinsLayout> ReadBonusCoins(const AssetReader& lane);

// The gold scene coin; a knife passing through picks it up when `canCollectByKnife`.
CoinTemplate MakeSceneCoinTemplate(bool canCollectByKnife);

// Adds the coin components of the layouts to a built lane.
void AddLaneCoins(Zone* zone, const std::optional<FeverCoinsLayout>& feverCoins,
                  const std::optional<BonusCoinsLayout>& bonusCoins);

}  // namespace spire
