#include "race/knife_edge.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/ball.h"
#include "race/knife.h"
#include "race/zone.h"

namespace spire {

void KnifeEdge::OnTriggerEnter(engine::Collider* other) {
  Knife* knife = _knife ? _knife.Get() : GetComponentInParent<Knife>();
  if (!other || !knife) return;
  Ball* ball = other->gameObject().GetComponentInParent<Ball>();
  Zone* ballZone = ball ? ball->GetZone() : nullptr;
  if (!ballZone || ballZone->IsYours() != knife->IsYours() || ballZone->InFeverMode()) return;
  ball->ReceiveDamage(knife);
}

}  // namespace spire
