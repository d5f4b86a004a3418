#pragma once
// The chest on top of the second-generation tower. It turns with the tower until a knife is thrown at it;
// then it faces the camera, opens and pays its coins like the first tower's chest.
#include <vector>

#include "opponents_and_results/end_game/end_game_chest.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class EndGameBlocksV2;

class EndGameChestV2 : public engine::Component {
 public:
  static constexpr const char* AnimatorOpenParamater = "Open";
  static constexpr float StopRotationDuration = 0.2f;
  static constexpr float ConfettiDelay = 0.5f;
  static constexpr float ShineDelay = 0.5f;
  static constexpr float CoinsDelay = 2.0f;
  static constexpr float LidOpenAngle = -110.0f;
  static constexpr float LidOpenDuration = 0.5f;

  // Set by the chest template before the chest starts; it always turns with its tower.
  using Parts = EndGameChest::Parts;
  void Configure(const Parts& parts);

  void StopRotation();
  void Open();
  bool HasOpened() const { return _hasOpened; }
  // All its coins have taken off (and counted for the level).
  bool HasPaid() const { return _hasPaid; }
  bool IsRotating() const { return _rotating; }
  float CoinsCount() const { return _coinsCount; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine PayCoins();

  engine::Ref<engine::GameObject> _lid;
  std::vector<engine::Ref<engine::ParticleSystem>> _openConfettiEffects;
  engine::Ref<engine::ParticleSystem> _openShineEffect;
  engine::Ref<EndGameBlocksV2> _blocks;
  float _coinsCount = 0.0f;
  bool _rotating = true;
  bool _hasOpened = false;
  bool _hasPaid = false;
};

}  // namespace spire
