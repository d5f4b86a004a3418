/*
 * Judges a knife one physics step after it enters the volume, which gives a safe part touched in
 * that step time to register it. Entry puts the knife in _checking and starts a coroutine; safe
 * parts call AddSafeKnife in the meantime. The coroutine then crashes the knife and raises the
 * event, unless the knife is gone, already crashed, safe or protected by fever.
 */
#include "race/hazards/dangerous_area.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"

namespace spire {

void DangerousArea::Awake() { _levelEnvironment = GetComponentInParent<LevelEnvironment>(); }

void DangerousArea::AddSafeKnife(Knife* knife) {
  if (knife && !IsSafe(knife)) safeKnives.emplace_back(knife);
}

bool DangerousArea::Contains(const std::vector<engine::Ref<Knife>>& list, const Knife* knife) {
  return std::any_of(list.begin(), list.end(), [knife](const engine::Ref<Knife>& k) { return k.Get() == knife; });
}

void DangerousArea::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  // A knife's step and edge both enter; it is judged once.
  if (!knife || Contains(_checking, knife)) return;
  _checking.emplace_back(knife);
  StartCoroutine(CheckAfterPhysicsStep(knife));
}

Zone* DangerousArea::FeverZoneFor(const Knife& knife) const {
  // With an environment the lane is chosen by the knife's side; without one the knife's own zone
  // decides.
  if (LevelEnvironment* environment = _levelEnvironment.Get())
    return knife.IsYours() ? environment->YourZone() : environment->OpponentZone();
  return knife.GetZone();
}

engine::Routine DangerousArea::CheckAfterPhysicsStep(engine::Ref<Knife> ref) {
  // A safe part entered in the same step reports first.
  co_await engine::WaitForFixedUpdate{};
  // Also drops entries whose knife no longer exists. Once removed, a knife that enters again is
  // judged again.
  std::erase_if(_checking, [&ref](const engine::Ref<Knife>& k) { return !k || k == ref; });
  Knife* knife = ref.Get();
  if (!knife || knife->Crashed() || IsSafe(knife)) co_return;
  Zone* feverZone = FeverZoneFor(*knife);
  if (feverZone && feverZone->InFeverMode()) co_return;
  const bool isYours = knife->IsYours();
  knife->Crash();
  NoFeverKnifeHitObstacleEvent.Invoke(isYours);
}

}  // namespace spire
