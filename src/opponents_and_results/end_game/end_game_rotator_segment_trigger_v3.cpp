/*
 * Filters what enters a segment's volume and passes a thrown, uncrashed knife to the disc found
 * among its parents, leaving the disc to decide which segment is hit.
 */
#include "opponents_and_results/end_game/end_game_rotator_segment_trigger_v3.h"

#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_v3.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"

namespace spire {

void EndGameRotatorSegmentTriggerV3::Start() { _rotator = GetComponentInParent<EndgameRotatorV3>(); }

// The knife in hand reaches into the volumes too: only a thrown one counts.
void EndGameRotatorSegmentTriggerV3::OnTriggerEnter(engine::Collider* other) {
  EndgameRotatorV3* rotator = _rotator.Get();
  Knife* knife = other && rotator ? other->gameObject().GetComponentInParent<Knife>() : nullptr;
  if (!knife || !knife->Used() || knife->Crashed()) return;
  // ReceiveHit puts a sticking knife under its segment, so a segment at or above the knife's
  // parent means this knife has already been dealt with. The search starts at the parent, and a
  // knife without one passes.
  engine::Transform* holder = knife->transform().parent();
  if (holder && holder->gameObject().GetComponentInParent<EndGameRotatorSegmentV3>()) return;
  rotator->ReceiveKnife(knife);
}

}  // namespace spire
