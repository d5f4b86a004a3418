#pragma once
// A coin drawn in the interface that flies to its HUD counter and removes itself on arrival.
#include "opponents_and_results/wallet/i_collectable_hud.h"
#include "opponents_and_results/wallet/score_type.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class CollectableHUDController2D : public engine::Component, public ICollectableHUD {
 public:
  static constexpr float FlightDuration = 0.5f;

  ScoreType type = ScoreType::Coin;
  float CoinValue = 1.0f;
  engine::Vector3 NewScale{0.6f, 0.6f, 0.6f};  // scale at arrival

  float Value() const override { return CoinValue; }
  void Collect() override;
  void Land() override;
  bool IsCollected() const { return _isCollected; }

  void OnDestroy() override;

 private:
  void Arrive();

  bool _isCollected = false;
  bool _arrived = false;
};

}  // namespace spire
