#pragma once
// The second-generation tower: 10 multiplier blocks (20 from stored level index 10 on), from x1.2 up by
// MultipliersStep, built one every GenerationInterval from the easy templates up to the hard ones, turning
// as one and reversing every few seconds. Each hit tops the level's coins up to 50 x the block's multiplier.
#include <functional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class EndGameBlockV2;

class EndGameBlocksV2 : public engine::Component {
 public:
  static constexpr float GenerationInterval = 0.1f;
  static constexpr float MultipliersStep = 0.2f;
  static constexpr float MinRotationSpeed = 80.0f;
  static constexpr float MaxRotationSpeed = 200.0f;
  static constexpr float MinTurnTime = 3.0f;
  static constexpr float MaxTurnTime = 7.0f;

  using BlockTemplate = std::function<EndGameBlockV2*(engine::Transform* parent)>;

  // Set by the stage template before the tower starts.
  struct Parts {
    std::vector<BlockTemplate> blockTemplates;  // easy to hard
    std::vector<engine::Color> colors;
    float blocksYDelta = 0.5f;
  };
  void Configure(const Parts& parts);

  // 10 below level index 10, else 20; BlocksCount() for the stored level index.
  static int BlocksCountAt(int levelIndex);
  static int BlocksCount();
  // The template (or colour) of block i of n among `count`: spread evenly from the first to the last.
  static int SpreadIndex(int i, int n, int count);
  static float MultiplierOf(int i);

  // Builds the tower and calls back with the last block's position (where the chest goes).
  void Generate(std::function<void(engine::Vector3)> callback);

  float RotationSpeed() const { return _rotationSpeed; }
  const std::vector<engine::Ref<EndGameBlockV2>>& Blocks() const { return _blocks; }

 private:
  engine::Routine Turn();
  engine::Routine Build(std::function<void(engine::Vector3)> callback);

  std::vector<BlockTemplate> _blockTemplates;
  std::vector<engine::Color> _colors;
  float _blocksYDelta = 0.5f;
  std::vector<engine::Ref<EndGameBlockV2>> _blocks;
  float _rotationSpeed = 0.0f;
};

}  // namespace spire
