#pragma once
// The chest on top of the first-generation tower (and of a loot box). It turns with the tower while a
// knife waits, faces the camera once the tower is gone, and when opened pays its coins: its total split
// evenly over the coins inside it, one every CoinInterval, each flown to the wallet and counted for the level.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class ParticleSystem;
}

namespace spire {

class CollectibleHUDCollector;
class EndGameZone;

class EndGameChest : public engine::Component {
 public:
  static constexpr const char* OpenTrigger = "Open";
  static constexpr const char* FastOpenTrigger = "FastOpen";
  static constexpr float CoinInterval = 0.025f;
  static constexpr float LidOpenAngle = -110.0f;   // degrees about the chest's x axis
  static constexpr float LidOpenDuration = 0.5f;   // at speed 1; FastOpen takes half
  static constexpr float FaceCameraDuration = 1.0f;

  // Set by the chest template before the chest starts.
  struct Parts {
    engine::GameObject* lid = nullptr;
    std::vector<engine::ParticleSystem*> openConfettiEffects;
    engine::ParticleSystem* openShineEffect = nullptr;
    float coinsCount = 0.0f;
    bool shouldRotateChest = true;
  };
  void Configure(const Parts& parts);

  void Open(float speed, bool isFastOpen, float confettiEffectDelay, float shineEffectDelay, float coinAnimDelay);
  void MoveTo(engine::Vector3 position);
  void StartRotation(float rotationSpeed) { _rotationSpeed = rotationSpeed; }
  // Pays `total` split evenly over the coins inside `chest`, one every CoinInterval from `delay` on; both
  // chest kinds pay this way.
  static engine::Routine PlayLater(engine::Ref<engine::ParticleSystem> effect, float delay);
  static engine::Routine PayCoins(engine::Ref<engine::GameObject> chest, float total, float delay);
  bool HasOpened() const { return _hasOpened; }
  float CoinsCount() const { return _coinsCount; }

  void Start() override;
  void Update() override;

 private:

  engine::Ref<engine::GameObject> _lid;
  std::vector<engine::Ref<engine::ParticleSystem>> _openConfettiEffects;
  engine::Ref<engine::ParticleSystem> _openShineEffect;
  engine::Ref<EndGameZone> _zone;
  float _coinsCount = 0.0f;
  float _rotationSpeed = 0.0f;
  bool _shouldRotateChest = true;
  bool _facingCamera = false;
  bool _hasOpened = false;
};

}  // namespace spire
