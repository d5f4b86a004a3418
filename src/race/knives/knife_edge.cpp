/*
 * Passes a blade's contact on to the ball as damage, provided ball and knife are on the same side
 * and the ball's zone is not in fever.
 */
#include "race/knives/knife_edge.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/lane/zone.h"

namespace spire {

void KnifeEdge::OnTriggerEnter(engine::Collider* other) {
  // Without a knife set, one is looked up through the parents.
  Knife* knife = _knife ? _knife.Get() : GetComponentInParent<Knife>();
  if (!other || !knife) return;
  Ball* ball = other->gameObject().GetComponentInParent<Ball>();
  Zone* ballZone = ball ? ball->GetZone() : nullptr;
  if (!ballZone || ballZone->IsYours() != knife->IsYours() || ballZone->InFeverMode()) return;
  ball->ReceiveDamage(knife);
}

}  // namespace spire
