/*
 * Raises the multiplier tower block by block while its rotation speed keeps changing. Generate
 * starts two coroutines: Turn redraws the speed after random pauses, and Build stacks the blocks
 * upwards, then hands the place of the last one made to the callback.
 */
#include "opponents_and_results/end_game/end_game_blocks_v2.h"

#include <cmath>

#include "opponents_and_results/end_game/end_game_block_v2.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "race/flow/level_manager.h"

namespace spire {

void EndGameBlocksV2::Configure(const Parts& parts) {
  _blockTemplates = parts.blockTemplates;
  _colors = parts.colors;
  _blocksYDelta = parts.blocksYDelta;
}

int EndGameBlocksV2::BlocksCountAt(int levelIndex) { return levelIndex < 10 ? 10 : 20; }
int EndGameBlocksV2::BlocksCount() { return BlocksCountAt(LevelManager::CurrentLevelIndexFromStore()); }

// Spreads `count` entries evenly over n blocks, the first and last blocks taking the first and
// last entries. For 10 blocks and 3 entries, blocks 0 to 2 take entry 0, 3 to 6 entry 1 and 7 to 9
// entry 2. The early return also avoids dividing by n - 1 = 0.
int EndGameBlocksV2::SpreadIndex(int i, int n, int count) {
  if (n <= 1 || count <= 1) return 0;
  return static_cast<int>(std::nearbyint(static_cast<float>(i) / static_cast<float>(n - 1) * static_cast<float>(count - 1)));
}

float EndGameBlocksV2::MultiplierOf(int i) { return static_cast<float>(i + 1) * MultipliersStep + 1.0f; }

void EndGameBlocksV2::Generate(std::function<void(engine::Vector3)> callback) {
  StartCoroutine(Turn());
  StartCoroutine(Build(std::move(callback)));
}

engine::Routine EndGameBlocksV2::Turn() {
  while (true) {
    const float speed = engine::Random::Range(MinRotationSpeed, MaxRotationSpeed);
    // A positive speed is followed by a negated one, which reverses the tower.
    _rotationSpeed = _rotationSpeed > 0.0f ? -speed : speed;
    co_await engine::WaitForSeconds{engine::Random::Range(MinTurnTime, MaxTurnTime)};
  }
}

engine::Routine EndGameBlocksV2::Build(std::function<void(engine::Vector3)> callback) {
  const int n = BlocksCount();
  engine::Vector3 position = transform().position();
  engine::Vector3 last = position;
  for (int i = 0; i < n && !_blockTemplates.empty(); ++i) {
    const BlockTemplate& make = _blockTemplates[static_cast<size_t>(SpreadIndex(i, n, static_cast<int>(_blockTemplates.size())))];
    EndGameBlockV2* block = make ? make(&transform()) : nullptr;
    if (block) {
      block->transform().SetPosition(position);
      block->transform().SetRotation(engine::Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
      const engine::Color color =
          _colors.empty() ? engine::Color::white() : _colors[static_cast<size_t>(SpreadIndex(i, n, static_cast<int>(_colors.size())))];
      block->Init(color, MultiplierOf(i));
      _blocks.emplace_back(block);
      last = position;
    }
    // Rises even when no block was made, so a failed template leaves a gap while `last` stays at
    // the real top.
    position.y += _blocksYDelta;
    co_await engine::WaitForSeconds{GenerationInterval};
  }
  // Without a single block this is the tower's own position.
  if (callback) callback(last);
}

}  // namespace spire
