/*
 * Turns the chest by the speed it reads each frame from the tower found in Start, so it follows
 * the tower's reversals without being told. StopRotation and Open are separate calls that each
 * take effect once. Open uses the delayed effect and coin routines of EndGameChest with fixed
 * delays.
 */
#include "opponents_and_results/end_game/end_game_chest_v2.h"

#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/end_game/end_game_chest.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void EndGameChestV2::Configure(const Parts& parts) {
  _lid = parts.lid;
  _openConfettiEffects.assign(parts.openConfettiEffects.begin(), parts.openConfettiEffects.end());
  _openShineEffect = parts.openShineEffect;
  _coinsCount = parts.coinsCount;
}

// The chest is created beside its tower, under the same zone.
void EndGameChestV2::Start() {
  if (engine::Transform* zone = transform().parent())
    if (EndGameBlocksV2* blocks = zone->gameObject().GetComponentInChildren<EndGameBlocksV2>()) _blocks = blocks;
}

void EndGameChestV2::Update() {
  EndGameBlocksV2* blocks = _blocks.Get();
  // With no tower found the chest stands still. Once StopRotation has cleared the flag, only its
  // tween turns the chest.
  if (!_rotating || !blocks) return;
  transform().Rotate({0.0f, blocks->RotationSpeed() * engine::Time::deltaTime, 0.0f});
}

void EndGameChestV2::StopRotation() {
  if (!_rotating) return;
  _rotating = false;
  engine::DORotate(transform(), {0.0f, 180.0f, 0.0f}, StopRotationDuration, engine::RotateMode::FastBeyond360);
}

void EndGameChestV2::Open() {
  // Opening twice would pay twice.
  if (_hasOpened) return;
  _hasOpened = true;
  if (engine::GameObject* lid = _lid.Get())
    engine::DOLocalRotate(lid->transform(), {LidOpenAngle, 0.0f, 0.0f}, LidOpenDuration).SetEase(engine::Ease::OutBack);
  for (engine::Ref<engine::ParticleSystem>& confetti : _openConfettiEffects) StartCoroutine(EndGameChest::PlayLater(confetti, ConfettiDelay));
  StartCoroutine(EndGameChest::PlayLater(_openShineEffect, ShineDelay));
  StartCoroutine(PayCoins());
}

engine::Routine EndGameChestV2::PayCoins() {
  // The flag waits for the whole coin routine: with 10 coins it is set about 2 + 9 * 0.025 = 2.225
  // s after Open. A chest without coins returns early from that routine and still counts as paid,
  // so code waiting on HasPaid is not held up.
  co_await EndGameChest::PayCoins(&gameObject(), _coinsCount, CoinsDelay);
  _hasPaid = true;
}

}  // namespace spire
