/*
 * Settles the outcome of a throw at once with physics casts and then plays it out with tweens, so
 * the knife is not moved by physics until Jump gives it a body. Throw chooses between ball, block
 * and miss. A block hit or a miss ends in the knife's destruction, while a ball hit hands the
 * knife to the ball's ReceiveDamage on arrival. The flags let each step happen once and also
 * decide whether the knife spins.
 */
#include "opponents_and_results/end_game/end_game_knife.h"

#include "opponents_and_results/end_game/end_game_ball.h"
#include "opponents_and_results/end_game/end_game_block.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/transform_tweens.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

namespace {
// Both layers go into one cast so that the nearest of either is returned: a ball in front of a
// block hides the block.
int TargetsMask() { return engine::LayerMask::GetMask({EndGameKnife::BallLayer, EndGameKnife::EndGameBlockLayer}); }
int BlockMask() { return engine::LayerMask::GetMask({EndGameKnife::EndGameBlockLayer}); }

// The collider may sit on a child of the object that carries the component, hence the search
// through the parents.
template <class T>
T* HitComponent(const engine::RaycastHit& hit) {
  return hit.collider ? hit.collider->gameObject().GetComponentInParent<T>() : nullptr;
}
}  // namespace

void EndGameKnife::Awake() { _zone = GetComponentInParent<EndGameZone>(); }

// Balls are left out and the length is unlimited, so this tells whether a block lies ahead, not
// whether a throw would reach it.
bool EndGameKnife::RayMeetsBlock() const {
  engine::RaycastHit hit;
  return engine::Physics::Raycast(transform().position(), transform().forward(), &hit, engine::Physics::Infinity,
                                  BlockMask(), engine::QueryTriggerInteraction::Ignore);
}

// Uses the same sphere, distance and mask as Throw, so it names the ball a throw would hit now. A
// block nearer than the ball gives null.
EndGameBall* EndGameKnife::BallAhead() const {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(transform().position(), CastRadius, transform().forward(), &hit, CastDistance,
                                   TargetsMask(), engine::QueryTriggerInteraction::Ignore))
    return nullptr;
  return hit.collider->gameObject().layer() == engine::LayerMask::NameToLayer(BallLayer) ? HitComponent<EndGameBall>(hit)
                                                                                         : nullptr;
}

// Uses a thin ray instead of the sphere, so a block that the sphere would only graze is not
// returned. A ball in the way gives null.
EndGameBlock* EndGameKnife::BlockAhead() const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), transform().forward(), &hit, CastDistance, TargetsMask(),
                                engine::QueryTriggerInteraction::Ignore))
    return nullptr;
  return hit.collider->gameObject().layer() == engine::LayerMask::NameToLayer(EndGameBlockLayer)
             ? HitComponent<EndGameBlock>(hit)
             : nullptr;
}

void EndGameKnife::Throw() {
  if (_thrown) return;
  _thrown = true;
  // Objects moved through their transforms this frame are handed to physics first, or the casts
  // below could meet them at their old places.
  engine::Physics::SyncTransforms();
  engine::RaycastHit hit;
  const bool met = engine::Physics::SphereCast(transform().position(), CastRadius, transform().forward(), &hit,
                                               CastDistance, TargetsMask(), engine::QueryTriggerInteraction::Ignore);
  // A ball wins when it is the first thing the sphere touches. A block must be met by the sphere
  // and again by the thin ray of BlockAhead; if the sphere only brushes its edge, the knife flies
  // past.
  if (met && hit.collider->gameObject().layer() == engine::LayerMask::NameToLayer(BallLayer))
    OnHitBall(HitComponent<EndGameBall>(hit));
  else if (EndGameBlock* block = met ? BlockAhead() : nullptr)
    OnHitBlock(block);
  else
    FlyPast();
  // Runs after every kind of throw, a miss included.
  if (EndGameZone* zone = _zone.Get()) zone->CollectCollectible();
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayKnifeThrow();
}

void EndGameKnife::OnHitBall(EndGameBall* ball) {
  if (_isBallHit || !ball) return;
  _isBallHit = true;
  // The layer changes at the throw, not at impact, so a collider on this object no longer matches
  // the casts of the next knife while this one is still on its way.
  ball->gameObject().SetLayer(engine::LayerMask::NameToLayer(NoCollisionLayer));
  const engine::Vector3 b = ball->transform().position();
  // The ball may be gone before the tween ends, so the callback checks a Ref.
  engine::Ref<EndGameBall> target(ball);
  // The knife keeps its own height and stops 0.5 short of the ball's centre: for a ball at z = 4
  // it ends at 3.5.
  engine::DOMove(transform(), {b.x, transform().position().y, b.z - 0.5f}, BallHitMoveDuration).OnComplete([this, target] {
    if (EndGameBall* hitBall = target.Get()) hitBall->ReceiveDamage(this);
  });
}

void EndGameKnife::OnHitBlock(EndGameBlock* block) {
  if (_isBlockHit || !block) return;
  _isBlockHit = true;
  const engine::Vector3 b = block->transform().position();
  // The block crashes at the throw, while sound and removal wait for the knife to arrive. Its
  // position was copied beforehand, so nothing below depends on the block still being there.
  block->Crash();
  engine::DOMove(transform(), {b.x, transform().position().y, b.z}, BlockHitMoveDuration).OnComplete([this] {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayKnifeHit();
    engine::GameObject::Destroy(&gameObject());
  });
}

// A throw that meets nothing flies on out of sight.
void EndGameKnife::FlyPast() {
  engine::DOMove(transform(), transform().position() + transform().forward() * MissDistance, MissDuration)
      .OnComplete([this] { engine::GameObject::Destroy(&gameObject()); });
}

void EndGameKnife::Jump(engine::Vector3 impulse, engine::Vector3 torque) {
  const int noCollision = engine::LayerMask::NameToLayer(NoCollisionLayer);
  // Setting the layer of one object does not reach its children, so each child with a collider is
  // moved in the loop below.
  gameObject().SetLayer(noCollision);
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    collider->gameObject().SetLayer(noCollision);
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
  // A kinematic body ignores forces, so this has to be off before the impulse and torque are
  // added.
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  body->AddForce(impulse, engine::ForceMode::Impulse);
  body->AddTorque(torque, engine::ForceMode::Impulse);
}

// Spins about its blade while it waits, and again once a ball has stopped it.
void EndGameKnife::Update() {
  // The ball flag is set as soon as the throw finds a ball, so a knife bound for one spins in
  // flight too; one bound for a block or for nothing does not.
  if (_thrown && !_isBallHit) return;
  transform().Rotate({0.0f, 0.0f, _rotationSpeed * engine::Time::deltaTime});
}

}  // namespace spire
