/*
 * Runs the block-tower bonus stage from hidden object to final crash. Awake hides the stage, and
 * the first Generate shows it, has the ring and then the tower built, and moves the camera. The
 * parts are held as handles and looked up at each use, so a missing one is skipped.
 */
#include "opponents_and_results/end_game/end_game_zone.h"

#include <algorithm>

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_collectible_collector.h"
#include "opponents_and_results/end_game/end_game_control.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "race/camera/camera_follower.h"

namespace spire {

void EndGameZone::Configure(const Parts& parts) {
  _blocks = parts.blocks;
  _knives = parts.knives;
  _balls = parts.balls;
  _control = parts.control;
  _cameraPoint = parts.cameraPoint ? &parts.cameraPoint->gameObject() : nullptr;
  _collectibleCollector = parts.collectibleCollector;
}

void EndGameZone::CollectCollectible() {
  if (EndGameCollectibleCollector* collector = _collectibleCollector.Get()) collector->Collect();
}

void EndGameZone::Awake() {
  Singleton::Awake();
  gameObject().SetActive(false);
}

void EndGameZone::Generate(Zone* yourZone) {
  // Latched before any work, so a second call cannot build a second tower.
  if (_generated) return;
  _generated = true;
  gameObject().SetActive(true);
  // The ring's callback captures this handle rather than a raw pointer, as the tower may be gone
  // when it runs. Without balls the tower is built at once.
  engine::Ref<EndGameBlocks> blocks = _blocks;
  if (EndGameBalls* balls = _balls.Get())
    balls->Generate(BallsCount, yourZone, [blocks] {
      if (EndGameBlocks* tower = blocks.Get()) tower->Generate(BlocksCount);
    });
  else if (EndGameBlocks* tower = blocks.Get())
    tower->Generate(BlocksCount);
  if (CameraFollower* camera = CameraFollower::Instance()) if (engine::GameObject* point = _cameraPoint.Get()) camera->StopFollowingAndGoTo(&point->transform(), CameraDelay);
}

bool EndGameZone::IsThrowSafe() const {
  EndGameKnives* knives = _knives.Get();
  EndGameKnife* knife = knives ? knives->Current() : nullptr;
  // A ball ahead rules the throw out even when a block is ahead too; with no knife in hand the
  // answer is false.
  return knife && !knife->BallAhead() && knife->BlockAhead();
}

void EndGameZone::CrashAllBlocksByMagic() { StartCoroutine(CrashByMagic()); }

engine::Routine EndGameZone::CrashByMagic() {
  EndGameBlocks* tower = _blocks.Get();
  if (!tower) co_return;
  std::vector<EndGameBlock*> ordered = tower->Blocks();
  std::stable_sort(ordered.begin(), ordered.end(), [](EndGameBlock* a, EndGameBlock* b) {
    return a->transform().position().y < b->transform().position().y;
  });
  // Blocks can be destroyed during the waits below, so each is kept as a handle and checked again
  // on its turn.
  std::vector<engine::Ref<EndGameBlock>> blocks(ordered.begin(), ordered.end());
  for (size_t i = 0; i < blocks.size(); ++i) {
    // The first block goes at once: 50 blocks take 49 waits of 0.05 s, about 2.45 s.
    if (i > 0) co_await engine::WaitForSeconds{MagicCrashInterval};
    if (EndGameBlock* block = blocks[i].Get()) block->Crash();
  }
}

}  // namespace spire
