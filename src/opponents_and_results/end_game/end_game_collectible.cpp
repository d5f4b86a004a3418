/*
 * Keeps a coin on a circle by advancing an angle with the balls' own speed and recomputing its
 * position each frame. Init places it hidden, and ShowLater reveals it or removes it depending on
 * the ball it follows. Collect sends the coin to the wallet, spreads along the radius to its
 * neighbours, asks the balls for a replacement and then destroys this object.
 */
#include "opponents_and_results/end_game/end_game_collectible.h"

#include <cmath>

#include "opponents_and_results/end_game/end_game_ball.h"
#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
constexpr float PopScale = 1.25f;
}  // namespace

// Must come before Init, whose Hide sets the coin's scale to zero: a default read after that would
// be zero and the coin would never grow back. Only x is kept, so the coin is taken to be scaled
// evenly.
void EndGameCollectible::Configure(const Parts& parts) {
  _collectable = parts.collectable;
  _collider = parts.collider;
  // The coin it carries grows and shrinks, not the collectible itself, so its volume keeps its size.
  if (parts.collectable) _defaultScale = parts.collectable->transform().localScale().x;
}



void EndGameCollectible::Init(EndGameBalls* balls, EndGameBall* ballToFollow, bool beforeBall, int indentLevel) {
  _balls = balls;
  _ballToFollow = ballToFollow;
  _isBeforeBall = beforeBall;
  _indentLevel = indentLevel;
  if (!balls || !ballToFollow) return;
  _centerPosition = balls->CenterPoint() + engine::Vector3(0.0f, CentreRise, 0.0f);
  // For a ball at 90 degrees and a delta of 10, the place before it is 80 and the one after it
  // 100.
  _currentAngle = ballToFollow->CurrentAngle() + (beforeBall ? -balls->NearBallsDeltaAngle() : balls->NearBallsDeltaAngle());
  Place();
  Hide();
  Show(ShowDelay);
}

float EndGameCollectible::Radius() const {
  EndGameBalls* balls = _balls.Get();
  // Each indent level lies one unit further in: on a ring of radius 5, levels 0, 1 and 2 sit at 5,
  // 4 and 3.
  return (balls ? balls->Radius() : 0.0f) - static_cast<float>(_indentLevel);
}

void EndGameCollectible::Place() {
  // Angle 0 points along x and 90 along z. The angle may grow past 360, since cos and sin repeat.
  const float a = _currentAngle * Deg2Rad;
  transform().SetPosition(_centerPosition + engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * Radius());
}

void EndGameCollectible::Update() {
  EndGameBalls* balls = _balls.Get();
  if (_isCollected || !balls) return;
  _currentAngle += balls->RotationSpeed() * balls->AnimationMultiplier() * engine::Time::deltaTime;
  Place();
}

void EndGameCollectible::Hide() {
  if (CollectibleHUDCollector* coin = _collectable.Get()) coin->transform().SetLocalScale(engine::Vector3::zero());
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void EndGameCollectible::Show(float delay) { StartCoroutine(ShowLater(delay)); }

engine::Routine EndGameCollectible::ShowLater(float delay) {
  co_await engine::WaitForSeconds{delay};
  EndGameBall* ball = _ballToFollow.Get();
  // Checked after the wait because the ball can be hit during it. Removal here makes no
  // replacement, unlike Collect.
  if (!ball || ball->IsDamaged()) {
    engine::GameObject::Destroy(&gameObject());
    co_return;
  }
  if (CollectibleHUDCollector* coin = _collectable.Get()) {
    engine::Sequence pop = engine::DOTween::Sequence();
    pop.Append(engine::DOScale(coin->transform(), _defaultScale * PopScale, 0.25f));
    pop.Append(engine::DOScale(coin->transform(), _defaultScale, 0.15f));
  }
  // The collider comes on as the 0.4 s pop starts, so the coin can be collected while it is still
  // growing.
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void EndGameCollectible::Collect() {
  if (_isCollected) return;
  // Set before the rays are cast: a neighbour casts back along the same line, and this flag stops
  // the two from collecting each other without end.
  _isCollected = true;
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (CollectibleHUDCollector* coin = _collectable.Get()) {
    // The coin moves out to the parent, or it would be destroyed with this object at the end of
    // the method.
    coin->transform().SetParent(transform().parent(), true);
    coin->CoinValue = Value;
    if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->WaitForCoin(coin);
    coin->Collect();
  }
  // The rest of the group lies along the radius, inwards and outwards.
  engine::Physics::SyncTransforms();
  const int mask = engine::LayerMask::GetMask({LayerName});
  const engine::Vector3 inwards = (_centerPosition - transform().position()).normalized();
  // Both directions are needed because any member may be collected first. With levels one unit
  // apart, a ray of length 2 reaches from one end of a group of three to the other.
  for (engine::Vector3 direction : {inwards, inwards * -1.0f})
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(engine::Ray(transform().position(), direction), GroupRayLength, mask,
                                     engine::QueryTriggerInteraction::Collide))
      if (auto* other = hit.collider ? hit.collider->GetComponentInParent<EndGameCollectible>() : nullptr) other->Collect();
  EndGameBalls* balls = _balls.Get();
  EndGameBall* ball = _ballToFollow.Get();
  // Each member replaces only itself, on the same side and level, so the group is rebuilt one by
  // one. A damaged ball gets none.
  if (balls && ball && !ball->IsDamaged()) balls->CreateCollectibleFor(ball, _isBeforeBall, _indentLevel);
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace spire
