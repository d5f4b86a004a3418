/*
 * Builds the tower over time and closes it up as blocks crash. Generate starts a coroutine that
 * picks one of the settings at random, stacks the blocks with a pause after each and then adds the
 * chest. Each block's CrashEvent leads through OnBlockCrashed to Reorder, which slides the rest
 * down and, once the list is empty, starts the ending. The list runs from the lowest block up, and
 * a block's index in it decides its height. IsGenerated stays false when the coroutine gives up
 * early.
 */
#include "opponents_and_results/end_game/end_game_blocks.h"

#include <algorithm>
#include <cmath>

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_chest.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"

namespace spire {

namespace {
constexpr float AngleTolerance = 1e-5f;
}

void EndGameBlocks::Configure(const Parts& parts) {
  _firstBlockPoint = parts.firstBlockPoint ? &parts.firstBlockPoint->gameObject() : nullptr;
  _settings = parts.settings;
  _generationDelay = parts.generationDelay;
  _generationPeriod = parts.generationPeriod;
  _chestTemplate = parts.chestTemplate;
  _inBlockCoinTemplate = parts.inBlockCoinTemplate;
  _balls = parts.balls;
}

engine::Vector3 EndGameBlocks::FirstBlockPoint() const {
  engine::GameObject* point = _firstBlockPoint.Get();
  return point ? point->transform().position() : transform().position();
}

// Adds half a height because the point marks the tower's base and a block is placed by its middle:
// index 0 lies 0.25 above it, index 3 lies 1.75.
engine::Vector3 EndGameBlocks::PlaceOf(int index) const {
  return FirstBlockPoint() + engine::Vector3(0.0f, EndGameBlock::Height * static_cast<float>(index) + EndGameBlock::Height * 0.5f, 0.0f);
}

bool EndGameBlocks::HasChestOpened() const {
  EndGameChest* chest = _chest.Get();
  return chest && chest->HasOpened();
}

std::vector<EndGameBlock*> EndGameBlocks::Blocks() const {
  std::vector<EndGameBlock*> blocks;
  for (const engine::Ref<EndGameBlock>& ref : _blocks)
    if (EndGameBlock* block = ref.Get()) blocks.push_back(block);
  return blocks;
}

void EndGameBlocks::Generate(int count) { StartCoroutine(GenerateRoutine(count)); }

engine::Routine EndGameBlocks::GenerateRoutine(int count) {
  co_await engine::WaitForSeconds{_generationDelay};
  if (_settings.empty()) co_return;
  _selectedSettingsIndex = engine::Random::Range(0, static_cast<int>(_settings.size()));
  EndGameBlocksSettings& settings = *_settings[static_cast<size_t>(_selectedSettingsIndex)];
  // Init has to succeed before the colours and the angle are read, as it chooses the pair they
  // come from.
  if (!settings.Init(_selectedSettingsIndex) || !settings.blocksTemplate()) co_return;
  const std::vector<engine::Color> colors = settings.GetNextColorsGroup(_selectedSettingsIndex);
  const float delta = settings.GetNextDeltaAngle(_selectedSettingsIndex);
  // With no angle between neighbours the blocks line up exactly, and such a tower gets the
  // see-through look.
  const bool transparent = std::fabs(delta) < AngleTolerance;
  _generatedBlocksCount = 0;
  for (int i = 0; i < count; ++i) {
    EndGameBlock* block = settings.blocksTemplate()(&transform());
    if (!block) co_return;
    // The angle adds up from block to block and the colours repeat: with a step of 15 and 3
    // colours, block 4 is turned by 60 degrees and takes colour 1.
    block->Init(transparent, i == count - 1, PlaceOf(i), engine::Quaternion::Euler(0.0f, delta * static_cast<float>(i), 0.0f),
                colors[static_cast<size_t>(i) % colors.size()]);
    // The first test keeps the base block empty, since 0 also divides by the period; blocks 5, 10,
    // 15 and so on get one.
    if (i > 0 && i % DecorationPeriod == 0 && _inBlockCoinTemplate) _inBlockCoinTemplate(&block->transform());
    block->CrashEvent.Subscribe(this, [this](EndGameBlock* crashed) { OnBlockCrashed(crashed); });
    _blocks.emplace_back(block);
    ++_generatedBlocksCount;
    co_await engine::WaitForSeconds{_generationPeriod};
  }
  if (_chestTemplate) _chest = _chestTemplate(&transform());
  if (EndGameChest* chest = _chest.Get()) chest->StartRotation(settings.rotationSpeed());
  // The height follows the blocks still listed, not the count asked for, as some may have crashed
  // during the build; 7 left put the chest 3.5 above the base.
  if (EndGameChest* chest = _chest.Get())
    chest->transform().SetPosition(FirstBlockPoint() + engine::Vector3(0.0f, EndGameBlock::Height * static_cast<float>(BlocksCount()), 0.0f));
  _isGenerated = true;
}

void EndGameBlocks::UpdateChestPosition() {
  // Crashes can come before the chest exists, and then there is nothing to move.
  if (EndGameChest* chest = _chest.Get())
    chest->MoveTo(FirstBlockPoint() + engine::Vector3(0.0f, EndGameBlock::Height * static_cast<float>(BlocksCount()), 0.0f));
}

void EndGameBlocks::OnBlockCrashed(EndGameBlock* block) {
  // Expired references go along with the crashed block, so they hold no place and leave no gap
  // when the indices become heights.
  std::erase_if(_blocks, [block](const engine::Ref<EndGameBlock>& ref) { return !ref.Get() || ref.Get() == block; });
  Reorder();
}

void EndGameBlocks::Reorder() {
  for (size_t i = 0; i < _blocks.size(); ++i)
    if (EndGameBlock* block = _blocks[i].Get()) block->MoveTo(PlaceOf(static_cast<int>(i)));
  UpdateChestPosition();
  if (!_blocks.empty()) return;
  if (EndGameChest* chest = _chest.Get()) chest->Open(1.0f, false, 0.5f, 0.5f, 2.0f);
  if (EndGameBalls* balls = _balls.Get()) balls->StopBalls();
  StartCoroutine(RaiseNoMoreBlocksLater());
}

engine::Routine EndGameBlocks::RaiseNoMoreBlocksLater() {
  co_await engine::WaitForSeconds{NoMoreBlocksDelay};
  NoMoreBlocksEvent.Invoke();
}

}  // namespace spire
