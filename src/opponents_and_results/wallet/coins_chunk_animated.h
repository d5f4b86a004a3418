#pragma once
// Fever coins of cohort FeverCoins on the player's lane: ranges of knife steps carry swaying coins that
// the fever magnet pulls in as the knives reach them.
#include <utility>
#include <vector>

#include "opponents_and_results/wallet/coin_template.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace spire {

class CollectibleHUDCollector;
class Zone;

class CoinsChunkAnimated : public engine::Component {
 public:
  struct Parts {
    Zone* zone = nullptr;
    CoinTemplate coinTemplate;
    engine::Transform* lowestPoint = nullptr;  // parent of the coins
    engine::ParticleSystem* magnetParticle = nullptr;
    float phaseShift = 0.6f;
    float maxShift = 0.5f;
    float horiznontalSpeed = 2.0f;
    std::vector<std::pair<int, int>> chunks;  // inclusive step ranges that carry coins
  };
  // Set by the level template before the component awakes.
  void Configure(const Parts& parts);

  // Coins still standing or flying, with the step each belongs to.
  struct Coin {
    engine::Ref<CollectibleHUDCollector> coin;
    int step = 0;
    float elapsed = 0.0f;
  };
  const std::vector<Coin>& Coins() const { return _coins; }
  // The lane's knife target of `step`, moved 1 towards the back, in the coins' parent frame.
  engine::Vector3 HitPosition(int step) const { return _hitPositions[step]; }

  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 SwayPosition(int step, float time) const;
  void OnKnifeThrown();

  engine::Ref<Zone> _zone;
  CoinTemplate _coinTemplate;
  engine::Ref<engine::GameObject> _lowestPoint;
  engine::Ref<engine::ParticleSystem> _magnetParticle;
  float _phaseShift = 0.6f;
  float _maxShift = 0.5f;
  float _horiznontalSpeed = 2.0f;
  std::vector<std::pair<int, int>> _chunks;
  std::vector<Coin> _coins;
  std::vector<engine::Vector3> _hitPositions;
};

}  // namespace spire
