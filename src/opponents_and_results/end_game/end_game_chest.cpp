/*
 * Turns the chest each frame at the speed given to StartRotation until the zone's tower has been
 * built and emptied, then swings it once to a fixed yaw and leaves it there. Open starts the lid
 * tween and separate delayed coroutines for the effects and the coins, so all of them run side by
 * side. PlayLater and PayCoins are static and take Refs, so another chest component can run them
 * and they can notice that their target has gone during a wait.
 */
#include "opponents_and_results/end_game/end_game_chest.h"

#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
constexpr float MoveDuration = 0.15f;
}

void EndGameChest::Configure(const Parts& parts) {
  _lid = parts.lid;
  _openConfettiEffects.assign(parts.openConfettiEffects.begin(), parts.openConfettiEffects.end());
  _openShineEffect = parts.openShineEffect;
  _coinsCount = parts.coinsCount;
  _shouldRotateChest = parts.shouldRotateChest;
}

void EndGameChest::Start() { _zone = GetComponentInParent<EndGameZone>(); }

void EndGameChest::MoveTo(engine::Vector3 position) {
  // A move still running would pull the chest towards its old target, so it is dropped before the
  // new one starts.
  engine::DOTween::Kill(transform());
  engine::DOMove(transform(), position, MoveDuration);
}

// The turning needs the first-generation zone; a chest without one (a loot box) stands still.
void EndGameChest::Update() {
  if (!_shouldRotateChest || _facingCamera) return;
  EndGameZone* zone = _zone.Get();
  EndGameBlocks* blocks = zone ? zone->Blocks() : nullptr;
  if (!blocks) return;
  // The count means "tower gone" only once building has finished; a tower still to be built could
  // have no blocks either.
  if (blocks->IsGenerated() && blocks->BlocksCount() == 0) {
    // From the next frame on Update returns early, so the tween is started once and no per-frame
    // turn works against it.
    _facingCamera = true;
    engine::DORotate(transform(), {0.0f, 180.0f, 0.0f}, FaceCameraDuration);
    return;
  }
  EndGameKnives* knives = zone->Knives();
  // The speed is in degrees per second: at 90, a frame of 0.02 s turns the chest by 1.8 degrees.
  if (knives && knives->HasKnife()) transform().Rotate({0.0f, _rotationSpeed * engine::Time::deltaTime, 0.0f});
}

void EndGameChest::Open(float speed, bool isFastOpen, float confettiEffectDelay, float shineEffectDelay,
                        float coinAnimDelay) {
  // A second call would pay the coins again.
  if (_hasOpened) return;
  _hasOpened = true;
  if (engine::GameObject* lid = _lid.Get()) {
    // With isFastOpen and speed 2 the lid takes 0.5 * 0.5 / 2 = 0.125 s. A speed of zero or less
    // counts as 1, which avoids dividing by zero. The effect and coin delays are not scaled by it.
    const float duration = LidOpenDuration * (isFastOpen ? 0.5f : 1.0f) / (speed > 0.0f ? speed : 1.0f);
    engine::DOLocalRotate(lid->transform(), {LidOpenAngle, 0.0f, 0.0f}, duration).SetEase(engine::Ease::OutBack);
  }
  for (engine::Ref<engine::ParticleSystem>& confetti : _openConfettiEffects) StartCoroutine(PlayLater(confetti, confettiEffectDelay));
  StartCoroutine(PlayLater(_openShineEffect, shineEffectDelay));
  StartCoroutine(PayCoins(&gameObject(), _coinsCount, coinAnimDelay));
}

engine::Routine EndGameChest::PlayLater(engine::Ref<engine::ParticleSystem> effect, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
}

engine::Routine EndGameChest::PayCoins(engine::Ref<engine::GameObject> chest, float total, float delay) {
  co_await engine::WaitForSeconds{delay};
  engine::GameObject* owner = chest.Get();
  if (!owner) co_return;
  std::vector<engine::Ref<CollectibleHUDCollector>> coins;
  // The coins are listed before the loop because each one leaves the chest's children as it is
  // paid. Passing true takes in inactive coins, which are switched on only at take-off.
  for (CollectibleHUDCollector* coin : owner->GetComponentsInChildren<CollectibleHUDCollector>(true)) coins.push_back(coin);
  if (coins.empty()) co_return;
  // A total of 30 over 12 coins gives 2.5 each. The share is fixed here, so that of a coin
  // destroyed before its turn is not passed on to the others.
  const float value = total / static_cast<float>(coins.size());
  engine::Transform* outside = owner->transform().parent();
  for (size_t i = 0; i < coins.size(); ++i) {
    // The first coin goes as soon as the delay is over, so 12 coins need 11 * 0.025 = 0.275 s.
    if (i > 0) co_await engine::WaitForSeconds{CoinInterval};
    CollectibleHUDCollector* coin = coins[i].Get();
    if (!coin) continue;
    // Out of the chest, so the chest turning or going does not carry it along.
    coin->gameObject().SetActive(true);
    coin->transform().SetParent(outside, true);
    // Set before the wallet and Collect are given the coin, so that both can rely on its value.
    coin->CoinValue = value;
    if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->WaitForCoin(coin);
    coin->Collect();
    GaugePanel::AddBaseCoins(value);
  }
}

}  // namespace spire
