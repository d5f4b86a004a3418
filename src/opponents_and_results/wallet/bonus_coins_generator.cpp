/*
 * Places a bonus level's coins once, in Start, and later reports how many are still to be taken.
 * Start walks the lane's knife targets, skips steps by obstacle or by chance, and has the template
 * create the coins under the zone. Configure must come first, since without a zone, its knives or
 * a template Start makes nothing.
 */
#include "opponents_and_results/wallet/bonus_coins_generator.h"

#include <algorithm>

#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "platform/core/random.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"

namespace spire {

void BonusCoinsGenerator::Configure(const Parts& parts) {
  _zone = parts.zone;
  _coinTemplate = parts.coinTemplate;
  _obstacleIndices = parts.obstacleIndices;
  _angleDelta = parts.angleDelta;
  _randomExceptionProbability = parts.randomExceptionProbability;
}

bool BonusCoinsGenerator::IsObstacleStep(int step) const {
  return std::find(_obstacleIndices.begin(), _obstacleIndices.end(), step) != _obstacleIndices.end();
}

int BonusCoinsGenerator::CoinsCount() const {
  // Taken coins stay in _coins, so the count filters out dead references and collected coins.
  return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const auto& ref) {
    CollectibleHUDCollector* coin = ref.Get();
    return coin && !coin->IsCollected();
  }));
}

void BonusCoinsGenerator::Start() {
  Zone* zone = _zone.Get();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!knives || !_coinTemplate) return;
  const engine::Vector3 back{0.0f, 0.0f, -1.0f};
  const std::vector<engine::Vector3>& targets = knives->TargetsPositions();
  // Starting at 1 leaves step 0 empty.
  for (int i = 1; i < static_cast<int>(targets.size()); ++i) {
    if (IsObstacleStep(i)) continue;
    if (engine::Random::value() <= _randomExceptionProbability) continue;
    // With an obstacle on step 5, steps 4 and 6 get three coins each.
    const int count = IsObstacleStep(i + 1) || IsObstacleStep(i - 1) ? 3 : 1;
    for (int j = 0; j < count; ++j) {
      // The coins of a step line up 1, 2 and 3 behind its target on z and share one turn: at 10
      // degrees per step, step 3 gives 30.
      CollectibleHUDCollector* coin =
          _coinTemplate(&zone->transform(), targets[i] + back + back * static_cast<float>(j),
                        engine::Quaternion::Euler(0.0f, _angleDelta * static_cast<float>(i), 0.0f));
      _coins.push_back(coin);
      ++GeneratedCoinsCount;
    }
  }
}

}  // namespace spire
