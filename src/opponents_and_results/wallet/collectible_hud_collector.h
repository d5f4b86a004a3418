#pragma once
// A coin standing in the 3D scene: a knife passing through it (or the fever magnet) picks it up, and it
// flies into the camera towards the HUD coin counter.
#include "opponents_and_results/wallet/i_collectable_hud.h"
#include "opponents_and_results/wallet/score_type.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace spire {

class CollectibleHUDCollector : public engine::Component, public ICollectableHUD {
 public:
  static constexpr float FlightDuration = 0.5f;
  static constexpr float MagnetDuration = 0.2f;
  static constexpr const char* FeverTrailName = "FeverTrail";

  ScoreType type = ScoreType::Coin;
  float CoinValue = 1.0f;
  engine::Vector3 NewScale{0.15f, 0.15f, 0.15f};  // scale at arrival, in the camera's frame

  // Set by the coin template before the coin starts.
  void Configure(engine::Collider* collider, bool canCollectByKnife);

  float Value() const override { return CoinValue; }
  void Collect() override;
  void Land() override;
  // Fever magnet: registers with the wallet, slides to local x, then flies and counts for the level.
  void CollectWithMagnet(float x);
  bool IsCollected() const { return _isCollected; }
  bool IsFeverTrailShown() const;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void Fly();
  void Arrive();
  void RegisterWithWallet();

  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> _onFeverTrail;
  bool _canCollectByKnife = true;
  bool _isCollected = false;
  bool _arrived = false;
};

}  // namespace spire
