#pragma once
// The first-generation tower: Generate builds it block by block in the look its settings choose, with the
// chest on top; every crash lets the rest slide down, and when no block is left the chest opens, the balls
// stop and NoMoreBlocksEvent follows NoMoreBlocksDelay seconds later.
#include <functional>
#include <memory>
#include <vector>

#include "opponents_and_results/end_game/end_game_blocks_settings.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class EndGameBalls;
class EndGameBlock;
class EndGameChest;

class EndGameBlocks : public engine::Component {
 public:
  static constexpr float NoMoreBlocksDelay = 3.0f;
  static constexpr int DecorationPeriod = 5;  // every fifth block holds a coin

  using ChestTemplate = std::function<EndGameChest*(engine::Transform* parent)>;
  using DecorationTemplate = std::function<void(engine::Transform* block)>;

  // Set by the stage template before the tower starts.
  struct Parts {
    engine::Transform* firstBlockPoint = nullptr;
    std::vector<std::shared_ptr<EndGameBlocksSettings>> settings;
    float generationDelay = 0.0f;
    float generationPeriod = 0.0f;
    ChestTemplate chestTemplate;
    DecorationTemplate inBlockCoinTemplate;
    EndGameBalls* balls = nullptr;
  };
  void Configure(const Parts& parts);

  engine::Event<> NoMoreBlocksEvent;

  void Generate(int count);
  // The remaining blocks move to their places from the base up, the chest on top of them.
  void Reorder();
  void UpdateChestPosition();

  int BlocksCount() const { return static_cast<int>(_blocks.size()); }
  int GeneratedBlocksCount() const { return _generatedBlocksCount; }
  bool IsGenerated() const { return _isGenerated; }
  bool HasChestOpened() const;
  EndGameChest* Chest() const { return _chest.Get(); }
  engine::Vector3 FirstBlockPoint() const;
  // The blocks still in the tower, lowest first.
  std::vector<EndGameBlock*> Blocks() const;
  int SelectedSettingsIndex() const { return _selectedSettingsIndex; }

 private:
  engine::Routine GenerateRoutine(int count);
  engine::Routine RaiseNoMoreBlocksLater();
  engine::Vector3 PlaceOf(int index) const;
  void OnBlockCrashed(EndGameBlock* block);

  engine::Ref<engine::GameObject> _firstBlockPoint;
  std::vector<std::shared_ptr<EndGameBlocksSettings>> _settings;
  float _generationDelay = 0.0f;
  float _generationPeriod = 0.0f;
  ChestTemplate _chestTemplate;
  DecorationTemplate _inBlockCoinTemplate;
  engine::Ref<EndGameBalls> _balls;
  std::vector<engine::Ref<EndGameBlock>> _blocks;
  engine::Ref<EndGameChest> _chest;
  int _selectedSettingsIndex = -1;
  int _generatedBlocksCount = 0;
  bool _isGenerated = false;
};

}  // namespace spire
