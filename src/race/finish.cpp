/*
 * Reports the first matching knife that touches a lane's finish trigger. A touch that passes
 * Accepts starts a routine, which asks Accepts again after the physics step, marks the finish as
 * entered and raises EnterEvent.
 */
#include "race/finish.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/ball.h"
#include "race/knife.h"
#include "race/zone.h"

namespace spire {

void Finish::Awake() { _zone = GetComponentInParent<Zone>(); }

bool Finish::Accepts(Knife* knife) const {
  Zone* zone = _zone.Get();
  if (_entered || !knife || !zone || knife->IsYours() != zone->IsYours()) return false;
  Ball* ball = zone->GetBall();
  return zone->IsBonus() || (ball && !ball->IsDamaged());
}

void Finish::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  if (Accepts(knife)) StartCoroutine(EnterAfterPhysicsStep(knife));
}

engine::Routine Finish::EnterAfterPhysicsStep(engine::Ref<Knife> knife) {
  co_await engine::WaitForFixedUpdate{};
  // During the wait the ball may have been damaged, the knife destroyed or the finish taken by
  // another knife.
  if (!Accepts(knife.Get())) co_return;
  _entered = true;
  // Coins, confetti, the finish sound and bonus stages join here with their own Parts.
  EnterEvent.Invoke(false);
}

}  // namespace spire
