#include <string>
#include "platform/core/debug.h"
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
  engine::Debug::Log("TMPEDGE ball " + std::to_string(ball->transform().position().y) + " knife " + std::to_string(knife->transform().position().y) + " z " + std::to_string(knife->transform().position().z) + " throwing " + std::to_string(knife->IsThrowing()) + " used " + std::to_string(knife->Used()));
  ball->ReceiveDamage(knife);
}

}  // namespace spire
