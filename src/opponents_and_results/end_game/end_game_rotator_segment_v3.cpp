/*
 * Settles what a knife does to one segment of the disc. ReceiveHit either crashes the knife or
 * attaches it, works out the payout, sends a coin off and flashes the segment's face. Both
 * outcomes end in ReceiveHitEvent. The payout is added to the gauge's base coins at once, while
 * the wallet gets it through the coin, or directly when no coin can be made.
 */
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"

#include <cmath>

#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"

namespace spire {

namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

void EndGameRotatorSegmentV3::Configure(const Parts& parts) {
  _segmentImage = parts.segmentImage;
  _type = parts.type;
  _data = parts.data;
  _coinImage = parts.coinImage ? &parts.coinImage->gameObject() : nullptr;
  _coinTemplate = parts.coinTemplate;
}

void EndGameRotatorSegmentV3::Start() {
  // The resting colour has to be read before the first flash, because TintColor fades back to it.
  if (engine::MeshRenderer* image = _segmentImage.Get())
    if (engine::Material* material = image->material()) _defaultColor = material->color();
}

int EndGameRotatorSegmentV3::PayoutFor(EndGameRotatorSegmentTypeV3 type, float data, float coinsCount) {
  switch (type) {
    case EndGameRotatorSegmentTypeV3::Multiplier:
      // Only the gain over the coins already held is paid: a factor of 3 with 10 coins gives 30 -
      // 10 = 20. Both terms are rounded separately, so 1.5 with 5 coins gives 8 - 5 = 3.
      return RoundHalfEven(data * coinsCount) - RoundHalfEven(coinsCount);
    case EndGameRotatorSegmentTypeV3::Coins:
      return RoundHalfEven(data);
    case EndGameRotatorSegmentTypeV3::Obstacle:
      break;
  }
  return 0;
}

engine::Vector3 EndGameRotatorSegmentV3::CoinImagePosition() const {
  engine::GameObject* image = _coinImage.Get();
  return image ? image->transform().position() : transform().position();
}

void EndGameRotatorSegmentV3::ReceiveHit(Knife* knife) {
  if (!knife) return;
  if (_type == EndGameRotatorSegmentTypeV3::Obstacle) {
    knife->Crash();
    ReceiveHitEvent.Invoke();
    return;
  }
  knife->transform().SetParent(&transform(), true);
  knife->DisableTrail();
  GenerateCoin(PayoutFor(_type, _data, GaugePanel::CoinsCount));
  TintColor();
  ReceiveHitEvent.Invoke();
}

void EndGameRotatorSegmentV3::GenerateCoin(int value) {
  GaugePanel::AddBaseCoins(static_cast<float>(value));
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  CollectibleHUDCollector* coin =
      _coinTemplate ? _coinTemplate(transform().root(), CoinImagePosition() + engine::Vector3(0.0f, 1.0f, 0.0f),
                                    engine::Quaternion::identity())
                    : nullptr;
  if (!coin) {
    if (wallet) wallet->AddCoins(static_cast<float>(value));
    return;
  }
  coin->CoinValue = static_cast<float>(value);
  // The wallet is told about the coin before the coin sets off, and the coin must carry its value
  // by then.
  if (wallet) wallet->WaitForCoin(coin);
  coin->Collect();
}

void EndGameRotatorSegmentV3::TintColor() {
  engine::MeshRenderer* image = _segmentImage.Get();
  engine::Material* material = image ? image->material() : nullptr;
  if (!material) return;
  if (_tintTwin) _tintTwin.Kill();
  // The flash starts from the resting colour, not the current one, so quick repeated hits don't
  // drift towards white. Each channel goes halfway to 1: 0.2 becomes 0.6.
  const engine::Color base = _defaultColor;
  material->SetColor(engine::Color((base.r + 1.0f) * 0.5f, (base.g + 1.0f) * 0.5f, (base.b + 1.0f) * 0.5f, (base.a + 1.0f) * 0.5f));
  // The tween outlives this call, so its lambdas hold a Ref and check it on each use instead of
  // keeping the raw pointer.
  engine::Ref<engine::MeshRenderer> view(image);
  _tintTwin = engine::DOTween::To(
                  [view] { return view && view->material() ? view->material()->color() : engine::Color::white(); },
                  [view](engine::Color c) { if (view && view->material()) view->material()->SetColor(c); }, base, TintDuration)
                  .SetTarget(&gameObject());
}

}  // namespace spire
